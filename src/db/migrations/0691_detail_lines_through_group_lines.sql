-- The detail lines of a job are found through its group lines alone: a detail line belongs to a
-- group line (group_item_maintance_id set), and a job has few of those among its item lines. The
-- change-request window walks the newest jobs for their approved detail lines; it read every item
-- line of each job to look for details, most of which have none. view_change_detail_lines now says
-- that its group line is one, so that the walk reads the job's group lines through the index below.
-- Its columns and meaning are those of before, and so are its rows: every detail line belongs to a
-- group line. The views built on it are kept.

CREATE INDEX ix_sample_regis_group_job_group_lines ON sample_regis_group (sample_regis_id, sample_no)
    WHERE group_item_maintance_id IS NOT NULL;

{{replace_view(view_change_detail_lines)}} AS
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
