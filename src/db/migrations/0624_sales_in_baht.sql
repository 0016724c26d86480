-- The sales summaries count money in baht: a line's amount is kept in baht as the catalogue
-- priced it (the registration window and the receipt divide it by the job's exchange rate to show
-- it in the job's currency), so the sales views take it as it stands and convert nothing.

DROP VIEW view_listitem;
DROP VIEW view_count_sample_no;
DROP VIEW veiw_sale_summary_in_each_section;
DROP VIEW veiw_sale_summary_in_every_section;
DROP VIEW view_sale_summary_per_instrument;
DROP VIEW view_monthly_sale_summary;
DROP VIEW view_sales_units;

-- What each line was charged, in baht as the line's amount stands (before discount and VAT), for
-- item lines and group lines that are neither cancelled nor assignment-cancelled. A group line's work is attributed through its detail lines: each detail
-- line that is not cancelled carries an equal share of the group's amount, with its own analyst and
-- instrument; a group line without such detail lines stands for itself. flag is the job kind
-- letter, regis_flag 'JBI' or 'JBL'; s_month_no, s_month and s_year are the month (number and
-- English name) and year of receipt, and fiscal_year the calendar year in which the fiscal year of
-- receipt began (1 April); sample_key names the sample (above).
CREATE VIEW view_sales_units AS
SELECT u.sample_regis_id AS sample_regis_id, sr.regis_flag AS flag, 'JB' || sr.regis_flag AS regis_flag,
       'JB' || sr.regis_flag || sr.batch_no AS job_no, sr.receive_date AS receive_date,
       mn.month_no AS s_month_no, mn.name AS s_month, CAST(substr(CAST(sr.receive_date AS text), 1, 4) AS integer) AS s_year,
       CAST(substr(CAST(sr.receive_date AS text), 1, 4) AS integer) - CASE WHEN mn.month_no < 4 THEN 1 ELSE 0 END AS fiscal_year,
       u.sample_no AS sample_no,
       CASE WHEN u.sample_no <> '' THEN u.sample_no
            ELSE CAST(u.sample_regis_id AS text) || '/' || coalesce(CAST(u.sample_id AS text), '') || '/'
                 || coalesce(u.sample_description, '') || '/' || coalesce(u.customer_reference, '') END AS sample_key,
       u.line_id AS line_id, u.amount AS amount, u.instrument_id AS instrument_id, u.analyst_id AS analyst_id
FROM (SELECT sg.sample_regis_id AS sample_regis_id, sg.sample_no AS sample_no, sg.sample_id AS sample_id,
             sg.sample_description AS sample_description, sg.customer_reference AS customer_reference, sg.id AS line_id,
             coalesce(sg.amount, 0) AS amount, sg.instrument_id AS instrument_id, sg.analysts_staff AS analyst_id
        FROM sample_regis_group sg
       WHERE sg.status NOT IN ('C', 'CA')
         AND (sg.item_maintance_id IS NOT NULL
              OR NOT EXISTS (SELECT 1 FROM sample_regis_detail d
                              WHERE d.sample_regis_group_id = sg.id AND d.status NOT IN ('C', 'CA')))
      UNION ALL
      SELECT sg.sample_regis_id, sg.sample_no, sg.sample_id, sg.sample_description, sg.customer_reference, sg.id,
             coalesce(sg.amount, 0) * 1.0 / (SELECT count(*) FROM sample_regis_detail d
                                        WHERE d.sample_regis_group_id = sg.id AND d.status NOT IN ('C', 'CA')),
             sd.instrument_id, sd.analysts_staff
        FROM sample_regis_group sg
        JOIN sample_regis_detail sd ON sd.sample_regis_group_id = sg.id
       WHERE sg.item_maintance_id IS NULL AND sg.status NOT IN ('C', 'CA') AND sd.status NOT IN ('C', 'CA')) u
JOIN sample_regis sr ON sr.id = u.sample_regis_id
JOIN month_name mn ON mn.month_no = CAST(substr(CAST(sr.receive_date AS text), 6, 2) AS integer);

-- Monthly sales: every charged unit with its month.
CREATE VIEW view_monthly_sale_summary AS
SELECT s.regis_flag AS regis_flag, s.flag AS flag, s.s_month AS s_month, s.s_month_no AS s_month_no, s.s_year AS s_year,
       substr(CAST(s.receive_date AS text), 1, 7) AS s_period, s.receive_date AS receive_date, s.job_no AS job_no,
       s.sample_no AS sample_no, s.sample_key AS sample_key, s.amount AS amount
FROM view_sales_units s;

-- Sales per instrument: the units done on an instrument.
CREATE VIEW view_sale_summary_per_instrument AS
SELECT s.regis_flag AS regis_flag, s.flag AS flag, s.s_month AS s_month, s.s_month_no AS s_month_no, s.s_year AS s_year,
       s.receive_date AS receive_date, s.job_no AS job_no, s.sample_no AS sample_no, s.sample_key AS sample_key,
       s.amount AS amount, s.instrument_id AS instrument_id, i.code AS instrument_code, i.name AS instrument
FROM view_sales_units s
JOIN instrument i ON i.id = s.instrument_id;

-- Sales per section: every unit with the section of its analyst ('N/A' without one).
CREATE VIEW veiw_sale_summary_in_every_section AS
SELECT s.regis_flag AS regis_flag, s.flag AS flag, s.s_month AS s_month, s.s_month_no AS s_month_no, s.s_year AS s_year,
       s.fiscal_year AS fiscal_year, s.receive_date AS receive_date, s.job_no AS job_no, s.sample_no AS sample_no,
       s.sample_key AS sample_key, s.amount AS amount, coalesce(se.name, 'N/A') AS section_name
FROM view_sales_units s
LEFT JOIN staff st ON st.id = s.analyst_id
LEFT JOIN section se ON se.id = st.section_id;

-- The same rows for the summary of one section.
CREATE VIEW veiw_sale_summary_in_each_section AS
SELECT e.regis_flag AS regis_flag, e.flag AS flag, e.s_month AS s_month, e.s_month_no AS s_month_no, e.s_year AS s_year,
       e.receive_date AS receive_date, e.job_no AS job_no, e.sample_no AS sample_no, e.sample_key AS sample_key,
       e.amount AS amount, e.section_name AS section_name
FROM veiw_sale_summary_in_every_section e;

-- Samples with a charged unit, per job kind letter and month of receipt.
CREATE VIEW view_count_sample_no AS
SELECT s.flag AS flag, s.s_month AS mm, s.s_month_no AS mm_no, s.s_year AS yy, count(DISTINCT s.sample_key) AS c_sample
FROM view_sales_units s
GROUP BY s.flag, s.s_month, s.s_month_no, s.s_year;

-- Samples with a charged unit and their receive date.
CREATE VIEW view_listitem AS
SELECT DISTINCT s.sample_key AS sample_key, s.sample_no AS sample_no, s.flag AS regis_flag, s.receive_date AS receive_date
FROM view_sales_units s;
