-- Job completion: one row per leaf line with a result, with its job kind ('JBI' or 'JBL'), the
-- month (number and English name) and year in which its job was received, and its analyst's name.
CREATE VIEW view_job_completion AS
SELECT l.sample_no AS sample_no, 'JB' || l.regis_flag AS regis_flag, mn.name AS s_month, mn.month_no AS s_month_no,
       CAST(substr(CAST(l.receive_date AS text), 1, 4) AS integer) AS s_year, st.name AS analyst_staff,
       l.job_no AS job_no, im.name AS item_name, l.result_date AS result_date
FROM view_report_leaf_lines l
JOIN month_name mn ON mn.month_no = CAST(substr(CAST(l.receive_date AS text), 6, 2) AS integer)
JOIN item_maintance im ON im.id = l.item_maintance_id
LEFT JOIN staff st ON st.id = l.analysts_id
WHERE l.result_date IS NOT NULL;

-- Every leaf line with the filter columns above, its result time and its job's due date.
-- due_state compares the result with the due day: 'O' on the due day up to 12:00:00 included,
-- 'B' on an earlier day, 'A' on a later day or on the due day after 12:00:00, NULL when the line
-- has no result or the job no due date. s_result_date and s_due_date are the two days.
CREATE VIEW view_job_completion2 AS
SELECT l.sample_no AS sample_no, 'JB' || l.regis_flag AS regis_flag, mn.name AS s_month, mn.month_no AS s_month_no,
       CAST(substr(CAST(l.receive_date AS text), 1, 4) AS integer) AS s_year, st.name AS analyst_staff,
       l.result_date AS result_date, l.due_date AS due_date,
       substr(CAST(l.result_date AS text), 1, 10) AS s_result_date, substr(CAST(l.due_date AS text), 1, 10) AS s_due_date,
       CASE WHEN l.result_date IS NULL OR l.due_date IS NULL THEN NULL
            WHEN {{day_number(l.result_date)}} < {{day_number(l.due_date)}} THEN 'B'
            WHEN {{day_number(l.result_date)}} > {{day_number(l.due_date)}} THEN 'A'
            WHEN l.result_date < {{timestamp(substr(CAST(l.due_date AS text), 1, 10) || ' 12:00:01')}} THEN 'O'
            ELSE 'A' END AS due_state
FROM view_report_leaf_lines l
JOIN month_name mn ON mn.month_no = CAST(substr(CAST(l.receive_date AS text), 6, 2) AS integer)
LEFT JOIN staff st ON st.id = l.analysts_id;
