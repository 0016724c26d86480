-- The milestone list of the date entry screen: one row per sample ID of a job, with its job
-- reference ("JB" + kind + batch number), the job's status code and receive date, the approval
-- stamp of the sample, whether a live PDF document is filed for it, its four milestone dates and
-- remark, and who set each milestone (the name; '-' for a staff id without a staff row).
CREATE VIEW view_date_entry AS
SELECT DISTINCT
  'JB' || r.regis_flag || r.batch_no AS batch_no,
  g.sample_no,
  r.status,
  r.receive_date,
  d.approve_date,
  CASE WHEN EXISTS (SELECT 1 FROM sdms_sample ss JOIN sdms dm ON dm.id = ss.sdms_id
                    WHERE ss.sample_no = g.sample_no AND dm.status = 'Y') THEN 'Y' ELSE 'N' END AS doc_yn,
  d.raw_date,
  d.sendCer_date AS sendcer_date,
  d.receiveOri_date AS receiveori_date,
  d.sendMail_date AS sendmail_date,
  d.remark,
  d.raw_staff,
  d.sendCer_staff AS sendcer_staff,
  d.receiveOri_staff AS receiveori_staff,
  d.sendMail_staff AS sendmail_staff,
  CASE WHEN d.raw_staff IS NULL THEN NULL ELSE coalesce(s1.name, '-') END AS raw_staff_name,
  CASE WHEN d.sendCer_staff IS NULL THEN NULL ELSE coalesce(s2.name, '-') END AS sendcer_staff_name,
  CASE WHEN d.receiveOri_staff IS NULL THEN NULL ELSE coalesce(s3.name, '-') END AS receiveori_staff_name,
  CASE WHEN d.sendMail_staff IS NULL THEN NULL ELSE coalesce(s4.name, '-') END AS sendmail_staff_name
FROM sample_regis r
JOIN sample_regis_group g ON g.sample_regis_id = r.id AND g.sample_no <> ''
LEFT JOIN date_entry d ON d.sample_no = g.sample_no
LEFT JOIN staff s1 ON s1.id = d.raw_staff
LEFT JOIN staff s2 ON s2.id = d.sendCer_staff
LEFT JOIN staff s3 ON s3.id = d.receiveOri_staff
LEFT JOIN staff s4 ON s4.id = d.sendMail_staff;
