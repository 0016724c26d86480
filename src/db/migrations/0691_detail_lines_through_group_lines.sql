-- The detail lines of a job are found through its group lines alone: a detail line belongs to a
-- group line (group_item_maintance_id set), and a job has few of those among its item lines. The
-- change-request window walks the newest jobs for their approved detail lines; it read every item
-- line of each job to look for details, most of which have none. view_change_detail_lines now says
-- that its group line is one, so that the walk reads the job's group lines through the index below.
-- Columns and meaning of the views are those of before, and so are their rows: every detail line
-- belongs to a group line.

CREATE INDEX ix_sample_regis_group_job_group_lines ON sample_regis_group (sample_regis_id, sample_no)
    WHERE group_item_maintance_id IS NOT NULL;

DROP VIEW view_t_method_report;
DROP VIEW view_t_rull_report;
DROP VIEW view_chang_request_report;
DROP VIEW view_change_lines;
DROP VIEW view_change_detail_lines;

CREATE VIEW view_change_detail_lines AS
SELECT 'd' AS flag, 'd' AS item_kind, d.id AS item_id, sr.id AS id,
       sr.regis_flag AS regis_flag, sr.batch_no AS job_batch_no, 'JB' || sr.regis_flag || sr.batch_no AS batch_no,
       sr.receive_date AS receive_date, sr.receive_date AS receive_date_t, substr(CAST(sr.receive_date AS text), 1, 10) AS rec_order,
       sr.due_date AS due_date,
       CASE WHEN substr(CAST(sr.due_date AS text), 1, 10) < substr(CAST({{now}} AS text), 1, 10)
                 AND d.status NOT IN ('A', 'FA', 'F', 'C', 'CA', 'E') THEN '1' ELSE '0' END AS due_over,
       CASE WHEN sr.flag_urgent = 'R' THEN 'Regular' ELSE 'Urgent' END AS piority,
       sr.ma_sbs AS ma_sbs, sr.reception_note AS reception_note,
       (SELECT cu.name FROM customer cu WHERE cu.id = sr.customer_id) AS customer,
       g.sample_no AS sample_no, g.sample_description AS sample_description, g.customer_reference AS customer_reference,
       (SELECT cm.bkk_code || '/' || cm.name FROM commodity cm WHERE cm.id = g.commodity_id) AS com_code,
       (SELECT fc.name FROM staff fc WHERE fc.id = g.first_chemist) AS from_to, CAST(NULL AS varchar(50)) AS Passed_by,
       d.order_no AS order_no, i.id AS test_item_id, i.name AS test_item, d.method_id AS method_id, d.method_detail AS method_detail,
       d.analysts_staff AS analyst_id, (SELECT an.name FROM staff an WHERE an.id = d.analysts_staff) AS analysts_staff,
       d.status AS status, d.result AS result, d.unit AS unit, d.result_date AS result_date,
       d.commence_date AS commence_date, d.remarks AS remarks,
       d.mdl AS mdl, d.loq AS loq, d.u_value AS u_value,
       d.mdl_default AS mdl_default, d.loq_default AS loq_default, d.u_value_default AS u_value_default,
       d.from_edit_result AS from_edit_result
FROM sample_regis_detail d
JOIN sample_regis_group g ON g.id = d.sample_regis_group_id
JOIN sample_regis sr ON sr.id = g.sample_regis_id
JOIN item_maintance i ON i.id = d.item_maintance_id
WHERE g.group_item_maintance_id IS NOT NULL;

CREATE VIEW view_change_lines AS
SELECT * FROM view_change_group_lines
UNION ALL
SELECT * FROM view_change_detail_lines;

CREATE VIEW view_chang_request_report AS
SELECT v.*,
       (SELECT max(r.order_no) FROM t_rull r WHERE r.item_id = v.item_id AND r.item_kind = v.item_kind) AS change_rull,
       (SELECT max(m.order_no) FROM t_method m WHERE m.item_id = v.item_id AND m.item_kind = v.item_kind) AS change_method
FROM view_change_lines v;

CREATE VIEW view_t_rull_report AS
SELECT v.*, r.id AS t_rull_id, r.order_no AS change_no, r.item_id AS itemid,
       r.new_result, r.new_unit, r.new_lod, r.new_loq, r.new_commence_date,
       r.old_result, r.old_unit, r.old_lod, r.old_loq, r.old_commence_date,
       r.remark_staff AS note_staff, r.remark_agm AS note_agm, r.new_status, r.old_status,
       r.agm_approved_by, r.agm_approved_date, r.system_staff AS requested_by, r.system_date AS requested_date
FROM t_rull r
JOIN view_change_group_lines v ON v.item_id = r.item_id
WHERE r.item_kind = 'g'
UNION ALL
SELECT v.*, r.id, r.order_no, r.item_id,
       r.new_result, r.new_unit, r.new_lod, r.new_loq, r.new_commence_date,
       r.old_result, r.old_unit, r.old_lod, r.old_loq, r.old_commence_date,
       r.remark_staff, r.remark_agm, r.new_status, r.old_status,
       r.agm_approved_by, r.agm_approved_date, r.system_staff, r.system_date
FROM t_rull r
JOIN view_change_detail_lines v ON v.item_id = r.item_id
WHERE r.item_kind = 'd';

CREATE VIEW view_t_method_report AS
SELECT v.*, m.id AS t_method_id, m.order_no AS change_no, m.item_id AS itemid, v.loq AS new_loq,
       m.new_method, m.old_method, m.lm_status, m.new_status, m.old_status,
       m.lm_approved_by, m.lm_approved_date, m.agm_approved_by, m.agm_approved_date,
       m.remark_staff AS note_staff, m.remark_agm AS note_agm, m.system_staff AS requested_by, m.system_date AS requested_date
FROM t_method m
JOIN view_change_group_lines v ON v.item_id = m.item_id
WHERE m.item_kind = 'g'
UNION ALL
SELECT v.*, m.id, m.order_no, m.item_id, v.loq,
       m.new_method, m.old_method, m.lm_status, m.new_status, m.old_status,
       m.lm_approved_by, m.lm_approved_date, m.agm_approved_by, m.agm_approved_date,
       m.remark_staff, m.remark_agm, m.system_staff, m.system_date
FROM t_method m
JOIN view_change_detail_lines v ON v.item_id = m.item_id
WHERE m.item_kind = 'd';
