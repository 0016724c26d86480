-- A page of the task list is read by one statement: the keys of the page's lines are ordered and
-- kept over view_scheduled_group_lines and view_scheduled_detail_lines, then its lines are read
-- whole by their keys. Those two views join every name that a search filters or sorts by, so a
-- statement that also joins the page's keys to them joins more tables than PostgreSQL reorders
-- (join_collapse_limit): it then joins the names to every line before keeping the page's.
-- These views hold the same lines and columns, each name looked up for its line by its key, so
-- that reading the lines of a few keys joins only the line's own tables:
--
--   view_scheduled_group_lines_by_key   the item lines of sample_regis_group (flag 'g')
--   view_scheduled_detail_lines_by_key  the detail lines of sample_regis_detail (flag 'd')
--
-- A search or an order over a name stays on the views of 0630, which join the names once.

CREATE VIEW view_scheduled_group_lines_by_key AS
SELECT 'g' AS flag, g.id AS item_id, sr.id AS id, g.id AS sample_regis_group_id,
       sr.regis_flag AS regis_flag, sr.batch_no AS job_batch_no, 'JB' || sr.regis_flag || sr.batch_no AS batch_no,
       sr.receive_date AS receive_date, substr(CAST(sr.receive_date AS text), 1, 10) AS rec_order,
       sr.due_date AS due_date, CASE WHEN sr.flag_urgent = 'R' THEN 'Regular' ELSE 'Urgent' END AS piority,
       sr.ma_sbs AS ma_sbs, sr.reception_note AS reception_note,
       (SELECT cu.name FROM customer cu WHERE cu.id = sr.customer_id) AS customer,
       g.sample_no AS sample_no, g.sample_description AS sample_description, g.customer_reference AS customer_reference,
       (SELECT cm.bkk_code || '/' || cm.name FROM commodity cm WHERE cm.id = g.commodity_id) AS com_code,
       (SELECT fc.name FROM staff fc WHERE fc.id = g.first_chemist) AS from_to, CAST(NULL AS varchar(50)) AS Passed_by,
       g.order_no AS order_no, i.id AS test_item_id, i.name AS test_item, g.method_id AS method_id, g.method_detail AS method_detail,
       g.analysts_staff AS analyst_id, (SELECT an.name FROM staff an WHERE an.id = g.analysts_staff) AS analysts_staff,
       (SELECT an.section_id FROM staff an WHERE an.id = g.analysts_staff) AS analyst_section_id,
       g.status AS status, g.result AS result, g.unit AS unit, g.result_date AS result_date,
       g.commence_date AS commence_date, g.remarks AS remarks,
       g.approve_result_by AS approve_result_by, (SELECT tl.name FROM staff tl WHERE tl.id = g.approve_result_by) AS team_leader,
       g.approve_result_date AS approve_result_date,
       g.matrix_mrl_id AS matrix_mrl_id, g.mrl_value AS mrl_value, g.hq_loq_value AS hq_loq_value, g.unit_value AS unit_value,
       g.detected_value AS detected_value,
       (SELECT mv.detected FROM matrix_mrl_item_individual_values mv
        WHERE mv.matrix_mrl_id = g.matrix_mrl_id AND mv.item_id = g.item_maintance_id) AS tmp_detected_value,
       g.apply_detection AS apply_detection, g.apply_mrl AS apply_mrl, g.half_mrl AS half_mrl,
       g.mdl AS mdl, g.loq AS loq, g.u_value AS u_value, i.mdl AS m_mdl, i.loq AS m_loq, i.u_value AS m_u_value,
       CASE WHEN substr(CAST(sr.receive_date AS text), 1, 10) = substr(CAST({{now}} AS text), 1, 10) THEN 'Y' ELSE 'N' END AS new_come,
       CASE WHEN substr(CAST(sr.due_date AS text), 1, 10) < substr(CAST({{now}} AS text), 1, 10)
                 AND g.status NOT IN ('A', 'FA', 'F', 'C', 'CA', 'E') THEN '1' ELSE '0' END AS due_over,
       (SELECT count(*) FROM sdms_sample ss JOIN sdms dm ON dm.id = ss.sdms_id
        WHERE dm.status = 'Y' AND ss.sample_no = g.sample_no AND coalesce(ss.method_id, dm.method_id) = g.method_id) AS doc_amt
FROM sample_regis_group g
JOIN sample_regis sr ON sr.id = g.sample_regis_id
JOIN item_maintance i ON i.id = g.item_maintance_id;

CREATE VIEW view_scheduled_detail_lines_by_key (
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
       sr.ma_sbs, sr.reception_note,
       (SELECT cu.name FROM customer cu WHERE cu.id = sr.customer_id),
       g.sample_no, g.sample_description, g.customer_reference,
       (SELECT cm.bkk_code || '/' || cm.name FROM commodity cm WHERE cm.id = g.commodity_id),
       (SELECT fc.name FROM staff fc WHERE fc.id = g.first_chemist), NULL,
       d.order_no, i.id, i.name, d.method_id, d.method_detail,
       d.analysts_staff, (SELECT an.name FROM staff an WHERE an.id = d.analysts_staff),
       (SELECT an.section_id FROM staff an WHERE an.id = d.analysts_staff),
       d.status, d.result, d.unit, d.result_date,
       d.commence_date, d.remarks,
       d.approve_result_by, (SELECT tl.name FROM staff tl WHERE tl.id = d.approve_result_by), d.approve_result_date,
       d.matrix_mrl_id, d.mrl_value, d.hq_loq_value, d.unit_value,
       d.detected_value,
       (SELECT mv.detected FROM matrix_mrl_item_group_values mv
        WHERE mv.matrix_mrl_id = d.matrix_mrl_id AND mv.group_item_id = g.group_item_maintance_id AND mv.item_id = d.item_maintance_id),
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
JOIN item_maintance i ON i.id = d.item_maintance_id;
