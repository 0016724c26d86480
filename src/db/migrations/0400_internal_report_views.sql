-- English month names by number, so that summaries name months alike on every engine and server
-- language (the screens filter by these names and by the numbers).
CREATE TABLE month_name (
    month_no integer NOT NULL PRIMARY KEY,
    name varchar(10) NOT NULL UNIQUE
);
INSERT INTO month_name (month_no, name) VALUES
    (1, 'January'), (2, 'February'), (3, 'March'), (4, 'April'), (5, 'May'), (6, 'June'), (7, 'July'),
    (8, 'August'), (9, 'September'), (10, 'October'), (11, 'November'), (12, 'December');

-- Leaf lines with their results: item lines, and the detail lines of group lines, that are neither
-- cancelled nor assignment-cancelled. A detail line counts when its group line is not cancelled.
-- The line's analyst is the staff id of the line; receive_date is the job's timestamp.
CREATE VIEW view_report_leaf_lines AS
SELECT sr.id AS sample_regis_id, sr.regis_flag AS regis_flag, sr.batch_no AS batch_no,
       'JB' || sr.regis_flag || sr.batch_no AS job_no, sr.receive_date AS receive_date, sr.due_date AS due_date,
       sr.customer_id AS customer_id, sg.sample_no AS sample_no, sg.sample_description AS sample_description,
       sg.commodity_id AS commodity_id, sg.id AS line_id, 'g' AS flag,
       sg.item_maintance_id AS item_maintance_id, sg.analysts_staff AS analysts_id, sg.status AS status,
       sg.result_date AS result_date
FROM sample_regis sr
JOIN sample_regis_group sg ON sg.sample_regis_id = sr.id
WHERE sg.item_maintance_id IS NOT NULL AND sg.status NOT IN ('C', 'CA')
UNION ALL
SELECT sr.id, sr.regis_flag, sr.batch_no, 'JB' || sr.regis_flag || sr.batch_no, sr.receive_date, sr.due_date,
       sr.customer_id, sg.sample_no, sg.sample_description, sg.commodity_id, sd.id, 'd',
       sd.item_maintance_id, sd.analysts_staff, sd.status, sd.result_date
FROM sample_regis sr
JOIN sample_regis_group sg ON sg.sample_regis_id = sr.id
JOIN sample_regis_detail sd ON sd.sample_regis_group_id = sg.id
WHERE sg.status NOT IN ('C', 'CA') AND sd.status NOT IN ('C', 'CA');

-- Summary of analysis items: one row per leaf line with a result. turn_around is the number of
-- days from the day the job was received to the day the result was entered (0 on the same day).
-- status_item is the item's active flag ('A' or 'N').
CREATE VIEW view_summary_analysis_items AS
SELECT l.receive_date AS receive_date, l.sample_regis_id AS sample_regis_id, l.job_no AS job_no,
       l.sample_no AS sample_no, l.sample_description AS sample_description,
       l.customer_id AS customer_id, cu.name AS customer, l.commodity_id AS commodity_id,
       l.item_maintance_id AS item_maintance_id, im.code AS item_code, im.name AS item_name,
       im.active AS status_item, l.result_date AS result_date,
       {{day_number(l.result_date)}} - {{day_number(l.receive_date)}} AS turn_around
FROM view_report_leaf_lines l
JOIN item_maintance im ON im.id = l.item_maintance_id
LEFT JOIN customer cu ON cu.id = l.customer_id
WHERE l.result_date IS NOT NULL;

-- Analysts' jobs: one row per leaf line that has an analyst, with the month (number and English
-- name) and year in which its job was received. regis_flag is the job kind letter ('L' or 'I').
CREATE VIEW view_summary_analysts_jobs AS
SELECT l.regis_flag AS regis_flag, mn.name AS s_month, mn.month_no AS s_month_no,
       CAST(substr(CAST(l.receive_date AS text), 1, 4) AS integer) AS s_year,
       l.analysts_id AS analysts_id, st.name AS analyst, l.job_no AS job_no, l.sample_no AS sample_no,
       im.name AS item_name, l.status AS status, l.receive_date AS receive_date
FROM view_report_leaf_lines l
JOIN staff st ON st.id = l.analysts_id
JOIN item_maintance im ON im.id = l.item_maintance_id
JOIN month_name mn ON mn.month_no = CAST(substr(CAST(l.receive_date AS text), 6, 2) AS integer);

-- Turnaround per numbered sample. A sample is finished when every leaf line of it has a result;
-- result_date is then its last result and days_taken the days from the receive day to that day.
-- report_date is the sample's first certificate print. late is 1 when the sample was finished
-- after its due day, or is unfinished while its due day has passed; on_time is 1 when it was
-- finished on or before its due day; finished is 1 when it is finished.
CREATE VIEW view_monitoring_detail AS
SELECT s.sample_regis_id AS sample_regis_id, sr.regis_flag AS regis_flag, s.job_no AS job_no,
       s.sample_no AS sample_no, s.sample_description AS sample_description, cu.name AS customer,
       sr.receive_date AS t_receive_date, sr.due_date AS due_date,
       CASE WHEN s.open_lines = 0 THEN s.last_result END AS result_date,
       (SELECT min(p.print_date) FROM sample_print_cer p
         WHERE p.sample_regis_id = s.sample_regis_id AND p.sample_no = s.sample_no) AS report_date,
       CASE WHEN s.open_lines = 0 THEN {{day_number(s.last_result)}} - {{day_number(sr.receive_date)}} END AS days_taken,
       CASE WHEN s.open_lines = 0 THEN 1 ELSE 0 END AS finished,
       CASE WHEN s.open_lines = 0 AND {{day_number(s.last_result)}} <= {{day_number(sr.due_date)}} THEN 1 ELSE 0 END AS on_time,
       CASE WHEN sr.due_date IS NULL THEN 0
            WHEN s.open_lines = 0 AND {{day_number(s.last_result)}} > {{day_number(sr.due_date)}} THEN 1
            WHEN s.open_lines > 0 AND {{day_number({{now}})}} > {{day_number(sr.due_date)}} THEN 1
            ELSE 0 END AS late,
       CASE WHEN s.open_lines > 0 THEN 'Unfinished'
            WHEN sr.due_date IS NOT NULL AND {{day_number(s.last_result)}} > {{day_number(sr.due_date)}} THEN 'Late'
            ELSE 'On time' END AS late_text
FROM (SELECT l.sample_regis_id AS sample_regis_id, l.sample_no AS sample_no, max(l.job_no) AS job_no,
             max(l.sample_description) AS sample_description, max(l.result_date) AS last_result,
             sum(CASE WHEN l.result_date IS NULL THEN 1 ELSE 0 END) AS open_lines
        FROM view_report_leaf_lines l
       WHERE l.sample_no <> ''
       GROUP BY l.sample_regis_id, l.sample_no) s
JOIN sample_regis sr ON sr.id = s.sample_regis_id
LEFT JOIN customer cu ON cu.id = sr.customer_id;

-- The same samples with the month they were received in, for the monthly turnaround summary.
CREATE VIEW view_monitoring_sum AS
SELECT d.sample_regis_id AS sample_regis_id, d.regis_flag AS regis_flag, d.job_no AS job_no, d.sample_no AS sample_no,
       d.t_receive_date AS t_receive_date, d.due_date AS due_date, d.result_date AS result_date,
       d.report_date AS report_date, d.days_taken AS days_taken, d.finished AS finished, d.on_time AS on_time,
       d.late AS late, substr(CAST(d.t_receive_date AS text), 1, 7) AS t_month,
       mn.name || ' ' || substr(CAST(d.t_receive_date AS text), 1, 4) AS t_month_name
FROM view_monitoring_detail d
JOIN month_name mn ON mn.month_no = CAST(substr(CAST(d.t_receive_date AS text), 6, 2) AS integer);
