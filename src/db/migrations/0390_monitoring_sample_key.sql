-- The monitoring rows gain sample_key, which names the sample a row belongs to (its job and sample
-- ID, or before numbering its job, sample type, description and reference), so that the monitoring
-- report prints one band per sample as the list shows one row per sample.
DROP VIEW view_sample_monitoring;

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
         WHERE de.sample_no = sg.sample_no AND sg.sample_no <> '') AS sendmail_date,
       sr.id || '/' || CASE WHEN sg.sample_no <> '' THEN sg.sample_no
                            ELSE sg.sample_id || '/' || coalesce(sg.sample_description, '') || '/' || coalesce(sg.customer_reference, '') END
         AS sample_key
FROM sample_regis sr
JOIN sample_regis_group sg ON sg.sample_regis_id = sr.id
LEFT JOIN sample_regis_detail sd ON sd.sample_regis_group_id = sg.id
LEFT JOIN customer cu ON cu.id = sr.customer_id
WHERE sr.id >= (SELECT cv.sr_filter_3y FROM company_version cv WHERE cv.id = 1)
  AND sg.id >= (SELECT cv.sg_filter_3y FROM company_version cv WHERE cv.id = 1);
