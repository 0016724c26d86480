-- The task screens read a page of lines by their keys: a first statement orders the keys of the
-- lines that a search finds (flag and item_id with the few columns of the order) and keeps a page,
-- a second reads the page's lines whole by their keys. Neither engine flattens a union view into
-- such a statement, so each half of the task view becomes a view of its own:
--
--   view_scheduled_group_lines   the item lines of sample_regis_group (flag 'g')
--   view_scheduled_detail_lines  the detail lines of sample_regis_detail (flag 'd')
--
-- each a plain join that a search's conditions reach through the line tables' indexes and that
-- computes a column only when a statement names it (the documents count, the job's names). Their
-- columns and meaning are those of view_scheduled_table (0210), which becomes their union;
-- view_scheduled_report2 and view_scheduled_report stay as they were over it.
--
-- The item lines of a status are indexed in the order of their sample IDs, so that the task list
-- in that order (as it opens) walks them from the first and stops after the page.

DROP INDEX ix_sample_regis_group_status;
CREATE INDEX ix_sample_regis_group_status ON sample_regis_group (status, sample_no);

DROP VIEW view_scheduled_report;
DROP VIEW view_scheduled_report2;
DROP VIEW view_scheduled_table;

CREATE VIEW view_scheduled_group_lines AS
SELECT 'g' AS flag, g.id AS item_id, sr.id AS id, g.id AS sample_regis_group_id,
       sr.regis_flag AS regis_flag, sr.batch_no AS job_batch_no, 'JB' || sr.regis_flag || sr.batch_no AS batch_no,
       sr.receive_date AS receive_date, substr(CAST(sr.receive_date AS text), 1, 10) AS rec_order,
       sr.due_date AS due_date, CASE WHEN sr.flag_urgent = 'R' THEN 'Regular' ELSE 'Urgent' END AS piority,
       sr.ma_sbs AS ma_sbs, sr.reception_note AS reception_note, cu.name AS customer,
       g.sample_no AS sample_no, g.sample_description AS sample_description, g.customer_reference AS customer_reference,
       cm.bkk_code || '/' || cm.name AS com_code, fc.name AS from_to, CAST(NULL AS varchar(50)) AS Passed_by,
       g.order_no AS order_no, i.id AS test_item_id, i.name AS test_item, g.method_id AS method_id, g.method_detail AS method_detail,
       g.analysts_staff AS analyst_id, an.name AS analysts_staff, an.section_id AS analyst_section_id,
       g.status AS status, g.result AS result, g.unit AS unit, g.result_date AS result_date,
       g.commence_date AS commence_date, g.remarks AS remarks,
       g.approve_result_by AS approve_result_by, tl.name AS team_leader, g.approve_result_date AS approve_result_date,
       g.matrix_mrl_id AS matrix_mrl_id, g.mrl_value AS mrl_value, g.hq_loq_value AS hq_loq_value, g.unit_value AS unit_value,
       g.detected_value AS detected_value, mv.detected AS tmp_detected_value,
       g.apply_detection AS apply_detection, g.apply_mrl AS apply_mrl, g.half_mrl AS half_mrl,
       g.mdl AS mdl, g.loq AS loq, g.u_value AS u_value, i.mdl AS m_mdl, i.loq AS m_loq, i.u_value AS m_u_value,
       CASE WHEN substr(CAST(sr.receive_date AS text), 1, 10) = substr(CAST({{now}} AS text), 1, 10) THEN 'Y' ELSE 'N' END AS new_come,
       CASE WHEN substr(CAST(sr.due_date AS text), 1, 10) < substr(CAST({{now}} AS text), 1, 10)
                 AND g.status NOT IN ('A', 'FA', 'F', 'C', 'CA', 'E') THEN '1' ELSE '0' END AS due_over,
       (SELECT count(*) FROM sdms_sample ss JOIN sdms dm ON dm.id = ss.sdms_id
        WHERE dm.status = 'Y' AND ss.sample_no = g.sample_no AND coalesce(ss.method_id, dm.method_id) = g.method_id) AS doc_amt
FROM sample_regis_group g
JOIN sample_regis sr ON sr.id = g.sample_regis_id
JOIN item_maintance i ON i.id = g.item_maintance_id
LEFT JOIN customer cu ON cu.id = sr.customer_id
LEFT JOIN commodity cm ON cm.id = g.commodity_id
LEFT JOIN staff an ON an.id = g.analysts_staff
LEFT JOIN staff fc ON fc.id = g.first_chemist
LEFT JOIN staff tl ON tl.id = g.approve_result_by
LEFT JOIN matrix_mrl_item_individual_values mv ON mv.matrix_mrl_id = g.matrix_mrl_id AND mv.item_id = g.item_maintance_id;

CREATE VIEW view_scheduled_detail_lines (
    flag, item_id, id, sample_regis_group_id, regis_flag, job_batch_no, batch_no, receive_date, rec_order, due_date,
    piority, ma_sbs, reception_note, customer, sample_no, sample_description, customer_reference, com_code, from_to,
    Passed_by, order_no, test_item_id, test_item, method_id, method_detail, analyst_id, analysts_staff,
    analyst_section_id, status, result, unit, result_date, commence_date, remarks, approve_result_by, team_leader,
    approve_result_date, matrix_mrl_id, mrl_value, hq_loq_value, unit_value, detected_value, tmp_detected_value,
    apply_detection, apply_mrl, half_mrl, mdl, loq, u_value, m_mdl, m_loq, m_u_value, new_come, due_over, doc_amt) AS
SELECT 'd', d.id, sr.id, g.id,
       sr.regis_flag, sr.batch_no, 'JB' || sr.regis_flag || sr.batch_no,
       sr.receive_date, substr(CAST(sr.receive_date AS text), 1, 10),
       sr.due_date, CASE WHEN sr.flag_urgent = 'R' THEN 'Regular' ELSE 'Urgent' END,
       sr.ma_sbs, sr.reception_note, cu.name,
       g.sample_no, g.sample_description, g.customer_reference,
       cm.bkk_code || '/' || cm.name, fc.name, NULL,
       d.order_no, i.id, i.name, d.method_id, d.method_detail,
       d.analysts_staff, an.name, an.section_id,
       d.status, d.result, d.unit, d.result_date,
       d.commence_date, d.remarks,
       d.approve_result_by, tl.name, d.approve_result_date,
       d.matrix_mrl_id, d.mrl_value, d.hq_loq_value, d.unit_value,
       d.detected_value, mv.detected,
       d.apply_detection, d.apply_mrl, d.half_mrl,
       d.mdl, d.loq, d.u_value, i.mdl, i.loq, i.u_value,
       CASE WHEN substr(CAST(sr.receive_date AS text), 1, 10) = substr(CAST({{now}} AS text), 1, 10) THEN 'Y' ELSE 'N' END,
       CASE WHEN substr(CAST(sr.due_date AS text), 1, 10) < substr(CAST({{now}} AS text), 1, 10)
                 AND d.status NOT IN ('A', 'FA', 'F', 'C', 'CA', 'E') THEN '1' ELSE '0' END,
       (SELECT count(*) FROM sdms_sample ss JOIN sdms dm ON dm.id = ss.sdms_id
        WHERE dm.status = 'Y' AND ss.sample_no = g.sample_no AND coalesce(ss.method_id, dm.method_id) = d.method_id)
FROM sample_regis_detail d
JOIN sample_regis_group g ON g.id = d.sample_regis_group_id
JOIN sample_regis sr ON sr.id = g.sample_regis_id
JOIN item_maintance i ON i.id = d.item_maintance_id
LEFT JOIN customer cu ON cu.id = sr.customer_id
LEFT JOIN commodity cm ON cm.id = g.commodity_id
LEFT JOIN staff an ON an.id = d.analysts_staff
LEFT JOIN staff fc ON fc.id = g.first_chemist
LEFT JOIN staff tl ON tl.id = d.approve_result_by
LEFT JOIN matrix_mrl_item_group_values mv
       ON mv.matrix_mrl_id = d.matrix_mrl_id AND mv.group_item_id = g.group_item_maintance_id AND mv.item_id = d.item_maintance_id;

CREATE VIEW view_scheduled_table AS
SELECT * FROM view_scheduled_group_lines
UNION ALL
SELECT * FROM view_scheduled_detail_lines;

-- The task list and the multiple update of analysts: the same rows without the limits typed with
-- results (mdl, loq, u_value) and the catalogue's (m_mdl, m_loq, m_u_value).
CREATE VIEW view_scheduled_report2 AS
SELECT flag, item_id, id, sample_regis_group_id, regis_flag, job_batch_no, batch_no, receive_date, rec_order,
       due_date, piority, ma_sbs, reception_note, customer, sample_no, sample_description, customer_reference,
       com_code, from_to, Passed_by, order_no, test_item_id, test_item, method_id, method_detail,
       analyst_id, analysts_staff, analyst_section_id, status, result, unit, result_date, commence_date, remarks,
       approve_result_by, team_leader, approve_result_date, matrix_mrl_id, mrl_value, hq_loq_value, unit_value,
       detected_value, tmp_detected_value, apply_detection, apply_mrl, half_mrl, new_come, due_over, doc_amt
FROM view_scheduled_table;

-- The job assignment print: the lines with their receive date as the period, and the status as
-- its word.
CREATE VIEW view_scheduled_report AS
SELECT receive_date AS period, receive_date, rec_order, status,
       CASE status
            WHEN 'N' THEN 'Normal' WHEN 'A' THEN 'Approved' WHEN 'P' THEN 'Processing' WHEN 'F' THEN 'Finished'
            WHEN 'E' THEN 'Expired' WHEN 'C' THEN 'Canceled' WHEN 'R' THEN 'Reworked' WHEN 'SE' THEN 'Sample Entered'
            WHEN 'AA' THEN 'Approved Assignment' WHEN 'CA' THEN 'Canceled Assignment' WHEN 'WA' THEN 'Wait for Approval'
            WHEN 'WF' THEN 'Wait for Final Approval' WHEN 'FA' THEN 'Final Approved' WHEN 'AR' THEN 'Approved Result'
            WHEN 'RE' THEN 'Result Entered' WHEN 'RR' THEN 'Reworked Result' WHEN 'RM' THEN 'Reworked By Manager'
            WHEN 'RJ' THEN 'Reworked By Japan' WHEN 'CR' THEN 'Changed Result' WHEN 'CM' THEN 'Changed Method'
            WHEN 'NA' THEN 'Not Approved' ELSE '' END AS status_text,
       regis_flag, job_batch_no, batch_no, sample_no, sample_description, customer_reference, customer,
       ma_sbs, piority, due_date, test_item, method_detail, analyst_id, coalesce(analysts_staff, '') AS analysts_staff,
       flag, item_id
FROM view_scheduled_report2;
