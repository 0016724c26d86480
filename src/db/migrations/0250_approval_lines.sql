-- The lines of the approval screen's team-leader and section-manager lists: one row per leaf line
-- of a job (an item line of sample_regis_group, flag 'g', or a detail line of sample_regis_detail,
-- flag 'd'), with its job, sample, analyst and section, result, limits, MRL data and last approver.
--
-- The search conditions of the approval screen name columns that each branch takes straight from
-- a table (status from the line, receive_date, regis_flag, job_batch_no and ma_sbs from the job,
-- sample_no from the sample's line, method_id from the line), so that both engines push them into
-- both branches and reach the indexes of the lines' status and of the job's receive date and batch.
-- The ISO marks of the lines are not here: the screen reads them for the listed lines at once
-- (workflow::IsoMarkTexts), in the order of the bodies.
--
-- Columns beyond the old view: job_batch_no (the job's plain batch number next to the job reference
-- batch_no = 'JB' || kind || batch number), analyst_id (analysts_staff is the analyst's name) and
-- order_no (the line's running number in its sample, to keep a job's lines in order).
-- Dates are typed: receive_date, due_date, result_date, commence_date.
--
--   section_id, section_name  the analyst's section
--   method_code               the code of the line's method in the catalogue
--   doc_amt                   live documents (sdms.status 'Y') filed for the sample and the line's method
--   tmp_detected_value        the current detection counter of the line's MRL value row
--   due_over                  '1' when the job's due day has passed and the line is not approved,
--                             finished, cancelled or expired; '0' otherwise
--   rec_order                 the receive day as yyyy-mm-dd
--   last_approve_by           the sample's last approver (staff id, from the sample's line)

CREATE VIEW view_section_manager_new AS
SELECT 'g' AS flag, g.id AS item_id, sr.id AS id, CAST(NULL AS integer) AS Sample_regis_group_id,
       sr.regis_flag AS regis_flag, sr.batch_no AS job_batch_no, 'JB' || sr.regis_flag || sr.batch_no AS batch_no,
       sr.receive_date AS receive_date, substr(CAST(sr.receive_date AS text), 1, 10) AS rec_order,
       sr.due_date AS due_date, sr.ma_sbs AS ma_sbs, sr.reception_note AS reception_note, cu.name AS customer,
       g.sample_no AS sample_no, g.sample_description AS sample_description, g.customer_reference AS customer_reference,
       g.order_no AS order_no, i.name AS test_item, g.method_id AS method_id, m.code AS method_code, g.method_detail AS method_detail,
       g.analysts_staff AS analyst_id, an.name AS analysts_staff, an.section_id AS section_id, sc.name AS section_name,
       g.status AS status, g.result AS result, g.unit AS unit, g.result_date AS result_date,
       g.commence_date AS commence_date, g.remarks AS remarks,
       g.mdl AS mdl, g.loq AS loq, g.u_value AS u_value,
       g.mdl_default AS mdl_default, g.loq_default AS loq_default, g.u_value_default AS u_value_default,
       g.matrix_mrl_id AS matrix_mrl_id, g.mrl_value AS mrl_value, g.hq_loq_value AS hq_loq_value, g.unit_value AS unit_value,
       g.detected_value AS detected_value, mv.detected AS tmp_detected_value,
       g.apply_detection AS apply_detection, g.apply_mrl AS apply_mrl, g.half_mrl AS half_mrl,
       g.caution AS caution, g.detected AS detected, g.last_approve_by AS last_approve_by,
       CASE WHEN substr(CAST(sr.due_date AS text), 1, 10) < substr(CAST({{now}} AS text), 1, 10)
                 AND g.status NOT IN ('A', 'FA', 'F', 'C', 'CA', 'E') THEN '1' ELSE '0' END AS due_over,
       (SELECT count(*) FROM sdms_sample ss JOIN sdms dm ON dm.id = ss.sdms_id
        WHERE dm.status = 'Y' AND ss.sample_no = g.sample_no AND coalesce(ss.method_id, dm.method_id) = g.method_id) AS doc_amt
FROM sample_regis_group g
JOIN sample_regis sr ON sr.id = g.sample_regis_id
JOIN item_maintance i ON i.id = g.item_maintance_id
LEFT JOIN method m ON m.id = g.method_id
LEFT JOIN customer cu ON cu.id = sr.customer_id
LEFT JOIN staff an ON an.id = g.analysts_staff
LEFT JOIN section sc ON sc.id = an.section_id
LEFT JOIN matrix_mrl_item_individual_values mv ON mv.matrix_mrl_id = g.matrix_mrl_id AND mv.item_id = g.item_maintance_id
UNION ALL
SELECT 'd', d.id, sr.id, g.id,
       sr.regis_flag, sr.batch_no, 'JB' || sr.regis_flag || sr.batch_no,
       sr.receive_date, substr(CAST(sr.receive_date AS text), 1, 10),
       sr.due_date, sr.ma_sbs, sr.reception_note, cu.name,
       g.sample_no, g.sample_description, g.customer_reference,
       d.order_no, i.name, d.method_id, m.code, d.method_detail,
       d.analysts_staff, an.name, an.section_id, sc.name,
       d.status, d.result, d.unit, d.result_date,
       d.commence_date, d.remarks,
       d.mdl, d.loq, d.u_value,
       d.mdl_default, d.loq_default, d.u_value_default,
       d.matrix_mrl_id, d.mrl_value, d.hq_loq_value, d.unit_value,
       d.detected_value, mv.detected,
       d.apply_detection, d.apply_mrl, d.half_mrl,
       d.caution, d.detected, g.last_approve_by,
       CASE WHEN substr(CAST(sr.due_date AS text), 1, 10) < substr(CAST({{now}} AS text), 1, 10)
                 AND d.status NOT IN ('A', 'FA', 'F', 'C', 'CA', 'E') THEN '1' ELSE '0' END,
       (SELECT count(*) FROM sdms_sample ss JOIN sdms dm ON dm.id = ss.sdms_id
        WHERE dm.status = 'Y' AND ss.sample_no = g.sample_no AND coalesce(ss.method_id, dm.method_id) = d.method_id)
FROM sample_regis_detail d
JOIN sample_regis_group g ON g.id = d.sample_regis_group_id
JOIN sample_regis sr ON sr.id = g.sample_regis_id
JOIN item_maintance i ON i.id = d.item_maintance_id
LEFT JOIN method m ON m.id = d.method_id
LEFT JOIN customer cu ON cu.id = sr.customer_id
LEFT JOIN staff an ON an.id = d.analysts_staff
LEFT JOIN section sc ON sc.id = an.section_id
LEFT JOIN matrix_mrl_item_group_values mv
       ON mv.matrix_mrl_id = d.matrix_mrl_id AND mv.group_item_id = g.group_item_maintance_id AND mv.item_id = d.item_maintance_id;
