-- The leaf lines of every job with their MRL data, for the MRL caution report of the approval
-- screen: an item line of sample_regis_group (flag 'g') or a detail line of sample_regis_detail
-- (flag 'd'), with the job, the sample, the result and unit, the limit's value and unit, and the
-- caution and detection marks.
--
-- The report's selection names status, receive_date, batch_no, sample_no, caution, apply_mrl,
-- detected, apply_detection, unit and unit_value; each is taken straight from a table so that both
-- engines push the conditions into both branches. batch_no is the job's plain batch number (yy/nnnnn,
-- as the batch box of the screen takes it); job_no is the job reference ('JB' || kind || batch number).

CREATE VIEW view_monitoring_caution AS
SELECT 'g' AS flag, g.id AS item_id, sr.id AS id, sr.regis_flag AS regis_flag, sr.batch_no AS batch_no,
       'JB' || sr.regis_flag || sr.batch_no AS job_no, sr.receive_date AS receive_date,
       g.sample_no AS sample_no, g.sample_description AS sample_description, g.order_no AS order_no,
       i.name AS test_item, g.status AS status, g.result AS result, g.unit AS unit,
       g.mrl_value AS mrl_value, g.unit_value AS unit_value, g.apply_mrl AS apply_mrl, g.half_mrl AS half_mrl,
       g.caution AS caution, g.apply_detection AS apply_detection, g.detected AS detected
FROM sample_regis_group g
JOIN sample_regis sr ON sr.id = g.sample_regis_id
JOIN item_maintance i ON i.id = g.item_maintance_id
UNION ALL
SELECT 'd', d.id, sr.id, sr.regis_flag, sr.batch_no,
       'JB' || sr.regis_flag || sr.batch_no, sr.receive_date,
       g.sample_no, g.sample_description, d.order_no,
       i.name, d.status, d.result, d.unit,
       d.mrl_value, d.unit_value, d.apply_mrl, d.half_mrl,
       d.caution, d.apply_detection, d.detected
FROM sample_regis_detail d
JOIN sample_regis_group g ON g.id = d.sample_regis_group_id
JOIN sample_regis sr ON sr.id = g.sample_regis_id
JOIN item_maintance i ON i.id = d.item_maintance_id;
