-- The rows of the information window's monitoring list and monitoring report: one row per leaf
-- line of the jobs of the last three years (company_version.sr_filter_3y and sg_filter_3y), that is
-- an item line, a detail line, or a group line that has no detail lines, with its job and sample.
--
-- receive_date_order, due_date_order and last_approve_date_order are the stored timestamps (the
-- screen filters whole days on them, half-open). piority is 'Regular' for flag_urgent 'R', else
-- 'Urgent'. staff_id is the detail line's analyst, else the line's; analysts_staff is that analyst's
-- name and section the code of the analyst's section. report_date is the latest certificate print
-- of the job's sample and sendmail_date the sample's "sending mail" milestone; both are read per row
-- through their indexes. A sample is the job's rows of one sample_no, or before numbering of one
-- sample type, description and reference (sample_id, sample_description, customer_reference).
CREATE VIEW view_sample_monitoring AS
SELECT sr.receive_date AS receive_date_order, sr.due_date AS due_date_order,
       sg.last_approve_date AS last_approve_date_order,
       sr.id AS id, sr.regis_flag AS regis_flag, sr.batch_no AS batch_no,
       'JB' || sr.regis_flag || sr.batch_no AS job_no,
       sr.status AS status,
       CASE WHEN sr.flag_urgent = 'R' THEN 'Regular' ELSE 'Urgent' END AS piority,
       sr.customer_id AS customer_id, cu.name AS customer, sr.ma_sbs AS ma_sbs, sr.inv_no AS inv_no,
       sr.cus_invoice_address AS cus_invoice_address, sr.customer_address AS customer_address,
       sg.id AS line_id, sd.id AS detail_id,
       sg.sample_no AS sample_no, sg.sample_id AS sample_id, sg.sample_status AS sample_status,
       sg.sample_description AS sample_description, sg.customer_reference AS customer_reference,
       sg.lab_iden AS lab_iden, sg.commodity_id AS commodity_id,
       sg.group_item_maintance_id AS group_item_maintance_id,
       sg.status AS line_status, sd.status AS detail_status,
       coalesce(sd.analysts_staff, sg.analysts_staff) AS staff_id,
       (SELECT st.name FROM staff st WHERE st.id = coalesce(sd.analysts_staff, sg.analysts_staff)) AS analysts_staff,
       (SELECT se.code FROM staff st JOIN section se ON se.id = st.section_id
         WHERE st.id = coalesce(sd.analysts_staff, sg.analysts_staff)) AS section,
       (SELECT max(p.print_date) FROM sample_print_cer p
         WHERE p.sample_no = sg.sample_no AND p.sample_regis_id = sr.id AND sg.sample_no <> '') AS report_date,
       (SELECT max(de.sendMail_date) FROM date_entry de
         WHERE de.sample_no = sg.sample_no AND sg.sample_no <> '') AS sendmail_date
FROM sample_regis sr
JOIN sample_regis_group sg ON sg.sample_regis_id = sr.id
LEFT JOIN sample_regis_detail sd ON sd.sample_regis_group_id = sg.id
LEFT JOIN customer cu ON cu.id = sr.customer_id
WHERE sr.id >= (SELECT cv.sr_filter_3y FROM company_version cv WHERE cv.id = 1)
  AND sg.id >= (SELECT cv.sg_filter_3y FROM company_version cv WHERE cv.id = 1);

-- The printed samples that may still expire: one row per numbered sample of a job that has at
-- least one certificate print, with MAX_PRINT its last print; samples whose status is expired,
-- cancelled or assignment-cancelled are left out. Batch_no is the job's plain batch number.
CREATE VIEW view_sample_expire AS
SELECT sr.receive_date AS receive_date, sr.batch_no AS Batch_no, sr.regis_flag AS regis_flag,
       s.sample_no AS sample_no, s.sample_description AS sample_description,
       s.customer_reference AS customer_reference, cu.name AS customer, sr.id AS id,
       s.lst_Chemist AS lst_Chemist, p.max_print AS MAX_PRINT
FROM (SELECT sg.sample_regis_id AS sample_regis_id, sg.sample_no AS sample_no,
             max(sg.sample_description) AS sample_description,
             max(sg.customer_reference) AS customer_reference,
             max(st.name) AS lst_Chemist
        FROM sample_regis_group sg
        LEFT JOIN staff st ON st.id = sg.first_chemist
       WHERE sg.sample_no <> ''
       GROUP BY sg.sample_regis_id, sg.sample_no
      HAVING sum(CASE WHEN coalesce(sg.sample_status, '') IN ('E', 'C', 'CA') THEN 1 ELSE 0 END) = 0) s
JOIN sample_regis sr ON sr.id = s.sample_regis_id
JOIN (SELECT pc.sample_regis_id AS sample_regis_id, pc.sample_no AS sample_no, max(pc.print_date) AS max_print
        FROM sample_print_cer pc
       GROUP BY pc.sample_regis_id, pc.sample_no) p
  ON p.sample_regis_id = s.sample_regis_id AND p.sample_no = s.sample_no
LEFT JOIN customer cu ON cu.id = sr.customer_id;
