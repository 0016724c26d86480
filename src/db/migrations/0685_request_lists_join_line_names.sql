-- view_t_rull_by_state, view_t_method_by_state: the customer, the commodity code and the staff
-- names of a request's line come from joins on their keys instead of one lookup per row in the
-- column. These lists read every column of every request in the state, so each lookup ran for every
-- row: on PostgreSQL the four sub-plans also priced a list of thousands of requests high enough to
-- compile it to machine code, which cost more than the list itself. The joins are on primary keys,
-- so a line without its customer, commodity or staff keeps its row with the name empty, as before.
-- Columns, rows and values are those of before.
--
-- The item's join comes last on purpose: PostgreSQL plans the first eight tables of a join as one
-- search and joins the rest onto it, and with the item outside that search a short list plans in
-- about half the time it takes with the item inside.

DROP VIEW view_t_method_by_state;
DROP VIEW view_t_rull_by_state;

CREATE VIEW view_t_rull_by_state AS
SELECT r.item_kind AS flag, r.item_kind AS item_kind, r.item_id AS item_id, sr.id AS id,
       sr.regis_flag AS regis_flag, sr.batch_no AS job_batch_no, 'JB' || sr.regis_flag || sr.batch_no AS batch_no,
       sr.receive_date AS receive_date, sr.receive_date AS receive_date_t, substr(CAST(sr.receive_date AS text), 1, 10) AS rec_order,
       sr.due_date AS due_date,
       CASE WHEN substr(CAST(sr.due_date AS text), 1, 10) < substr(CAST({{now}} AS text), 1, 10)
                 AND (CASE WHEN d.id IS NULL THEN g.status ELSE d.status END) NOT IN ('A', 'FA', 'F', 'C', 'CA', 'E')
            THEN '1' ELSE '0' END AS due_over,
       CASE WHEN sr.flag_urgent = 'R' THEN 'Regular' ELSE 'Urgent' END AS piority,
       sr.ma_sbs AS ma_sbs, sr.reception_note AS reception_note,
       cu.name AS customer,
       g.sample_no AS sample_no, g.sample_description AS sample_description, g.customer_reference AS customer_reference,
       cm.bkk_code || '/' || cm.name AS com_code,
       fc.name AS from_to, CAST(NULL AS varchar(50)) AS Passed_by,
       CASE WHEN d.id IS NULL THEN g.order_no ELSE d.order_no END AS order_no, i.id AS test_item_id, i.name AS test_item,
       CASE WHEN d.id IS NULL THEN g.method_id ELSE d.method_id END AS method_id,
       CASE WHEN d.id IS NULL THEN g.method_detail ELSE d.method_detail END AS method_detail,
       CASE WHEN d.id IS NULL THEN g.analysts_staff ELSE d.analysts_staff END AS analyst_id,
       an.name AS analysts_staff,
       CASE WHEN d.id IS NULL THEN g.status ELSE d.status END AS status,
       CASE WHEN d.id IS NULL THEN g.result ELSE d.result END AS result,
       CASE WHEN d.id IS NULL THEN g.unit ELSE d.unit END AS unit,
       CASE WHEN d.id IS NULL THEN g.result_date ELSE d.result_date END AS result_date,
       CASE WHEN d.id IS NULL THEN g.commence_date ELSE d.commence_date END AS commence_date,
       CASE WHEN d.id IS NULL THEN g.remarks ELSE d.remarks END AS remarks,
       CASE WHEN d.id IS NULL THEN g.mdl ELSE d.mdl END AS mdl,
       CASE WHEN d.id IS NULL THEN g.loq ELSE d.loq END AS loq,
       CASE WHEN d.id IS NULL THEN g.u_value ELSE d.u_value END AS u_value,
       CASE WHEN d.id IS NULL THEN g.mdl_default ELSE d.mdl_default END AS mdl_default,
       CASE WHEN d.id IS NULL THEN g.loq_default ELSE d.loq_default END AS loq_default,
       CASE WHEN d.id IS NULL THEN g.u_value_default ELSE d.u_value_default END AS u_value_default,
       CASE WHEN d.id IS NULL THEN g.from_edit_result ELSE d.from_edit_result END AS from_edit_result,
       r.id AS t_rull_id, r.order_no AS change_no, r.item_id AS itemid,
       r.new_result, r.new_unit, r.new_lod, r.new_loq, r.new_commence_date,
       r.old_result, r.old_unit, r.old_lod, r.old_loq, r.old_commence_date,
       r.remark_staff AS note_staff, r.remark_agm AS note_agm, r.new_status, r.old_status,
       r.agm_approved_by, r.agm_approved_date, r.system_staff AS requested_by, r.system_date AS requested_date
FROM t_rull r
LEFT JOIN sample_regis_detail d ON d.id = CASE WHEN r.item_kind = 'd' THEN r.item_id END
JOIN sample_regis_group g ON g.id = CASE WHEN r.item_kind = 'g' THEN r.item_id ELSE d.sample_regis_group_id END
JOIN sample_regis sr ON sr.id = g.sample_regis_id
LEFT JOIN customer cu ON cu.id = sr.customer_id
LEFT JOIN commodity cm ON cm.id = g.commodity_id
LEFT JOIN staff fc ON fc.id = g.first_chemist
LEFT JOIN staff an ON an.id = CASE WHEN d.id IS NULL THEN g.analysts_staff ELSE d.analysts_staff END
JOIN item_maintance i ON i.id = CASE WHEN d.id IS NULL THEN g.item_maintance_id ELSE d.item_maintance_id END;

CREATE VIEW view_t_method_by_state AS
SELECT r.item_kind AS flag, r.item_kind AS item_kind, r.item_id AS item_id, sr.id AS id,
       sr.regis_flag AS regis_flag, sr.batch_no AS job_batch_no, 'JB' || sr.regis_flag || sr.batch_no AS batch_no,
       sr.receive_date AS receive_date, sr.receive_date AS receive_date_t, substr(CAST(sr.receive_date AS text), 1, 10) AS rec_order,
       sr.due_date AS due_date,
       CASE WHEN substr(CAST(sr.due_date AS text), 1, 10) < substr(CAST({{now}} AS text), 1, 10)
                 AND (CASE WHEN d.id IS NULL THEN g.status ELSE d.status END) NOT IN ('A', 'FA', 'F', 'C', 'CA', 'E')
            THEN '1' ELSE '0' END AS due_over,
       CASE WHEN sr.flag_urgent = 'R' THEN 'Regular' ELSE 'Urgent' END AS piority,
       sr.ma_sbs AS ma_sbs, sr.reception_note AS reception_note,
       cu.name AS customer,
       g.sample_no AS sample_no, g.sample_description AS sample_description, g.customer_reference AS customer_reference,
       cm.bkk_code || '/' || cm.name AS com_code,
       fc.name AS from_to, CAST(NULL AS varchar(50)) AS Passed_by,
       CASE WHEN d.id IS NULL THEN g.order_no ELSE d.order_no END AS order_no, i.id AS test_item_id, i.name AS test_item,
       CASE WHEN d.id IS NULL THEN g.method_id ELSE d.method_id END AS method_id,
       CASE WHEN d.id IS NULL THEN g.method_detail ELSE d.method_detail END AS method_detail,
       CASE WHEN d.id IS NULL THEN g.analysts_staff ELSE d.analysts_staff END AS analyst_id,
       an.name AS analysts_staff,
       CASE WHEN d.id IS NULL THEN g.status ELSE d.status END AS status,
       CASE WHEN d.id IS NULL THEN g.result ELSE d.result END AS result,
       CASE WHEN d.id IS NULL THEN g.unit ELSE d.unit END AS unit,
       CASE WHEN d.id IS NULL THEN g.result_date ELSE d.result_date END AS result_date,
       CASE WHEN d.id IS NULL THEN g.commence_date ELSE d.commence_date END AS commence_date,
       CASE WHEN d.id IS NULL THEN g.remarks ELSE d.remarks END AS remarks,
       CASE WHEN d.id IS NULL THEN g.mdl ELSE d.mdl END AS mdl,
       CASE WHEN d.id IS NULL THEN g.loq ELSE d.loq END AS loq,
       CASE WHEN d.id IS NULL THEN g.u_value ELSE d.u_value END AS u_value,
       CASE WHEN d.id IS NULL THEN g.mdl_default ELSE d.mdl_default END AS mdl_default,
       CASE WHEN d.id IS NULL THEN g.loq_default ELSE d.loq_default END AS loq_default,
       CASE WHEN d.id IS NULL THEN g.u_value_default ELSE d.u_value_default END AS u_value_default,
       CASE WHEN d.id IS NULL THEN g.from_edit_result ELSE d.from_edit_result END AS from_edit_result,
       r.id AS t_method_id, r.order_no AS change_no, r.item_id AS itemid,
       CASE WHEN d.id IS NULL THEN g.loq ELSE d.loq END AS new_loq,
       r.new_method, r.old_method, r.lm_status, r.new_status, r.old_status,
       r.lm_approved_by, r.lm_approved_date, r.agm_approved_by, r.agm_approved_date,
       r.remark_staff AS note_staff, r.remark_agm AS note_agm, r.system_staff AS requested_by, r.system_date AS requested_date
FROM t_method r
LEFT JOIN sample_regis_detail d ON d.id = CASE WHEN r.item_kind = 'd' THEN r.item_id END
JOIN sample_regis_group g ON g.id = CASE WHEN r.item_kind = 'g' THEN r.item_id ELSE d.sample_regis_group_id END
JOIN sample_regis sr ON sr.id = g.sample_regis_id
LEFT JOIN customer cu ON cu.id = sr.customer_id
LEFT JOIN commodity cm ON cm.id = g.commodity_id
LEFT JOIN staff fc ON fc.id = g.first_chemist
LEFT JOIN staff an ON an.id = CASE WHEN d.id IS NULL THEN g.analysts_staff ELSE d.analysts_staff END
JOIN item_maintance i ON i.id = CASE WHEN d.id IS NULL THEN g.item_maintance_id ELSE d.item_maintance_id END;
