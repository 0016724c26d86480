-- The currency a job's fees are shown in: its own currency divided by its exchange rate, or, for a
-- job without a usable rate (none, or not above 0), the lines' amounts as they stand in baht under
-- the currency THB, as the registration window shows such a job. The receipt and the job summary
-- read their fees and fee heading from here.
CREATE VIEW view_job_fee_currency AS
SELECT sr.id AS sample_regis_id,
       CASE WHEN sr.ex_rate > 0 THEN cr.code ELSE 'THB' END AS currency,
       CASE WHEN sr.ex_rate > 0 THEN sr.ex_rate ELSE 1 END AS fee_rate
FROM sample_regis sr
LEFT JOIN currency cr ON cr.id = sr.currency_id;

DROP VIEW view_sample_regis_group_detail;

-- One row per line of a numbered sample (is_group_item 'N') and per item of its group lines
-- (is_group_item 'Y', right after its group line), with the job, its customer and certificate data.
-- fee is what a line charges in the currency of view_job_fee_currency (nothing for a cancelled line
-- or an item of a group); fee_discount, fee_net, fee_vat and fee_grand split it by the job's
-- discount and VAT, so that their sums are the totals.
CREATE VIEW view_sample_regis_group_detail AS
SELECT r.*,
       r.fee * r.discount / 100 AS fee_discount,
       r.fee * (100 - r.discount) / 100 AS fee_net,
       r.fee * (100 - r.discount) / 100 * r.vat / 100 AS fee_vat,
       r.fee * (100 - r.discount) / 100 * (100 + r.vat) / 100 AS fee_grand
FROM (
  SELECT sg.sample_no AS sample_no, sr.id AS sample_regis_id, 'JB' || sr.regis_flag || sr.batch_no AS job_ref,
         sr.receive_date AS receive_date, sr.due_date AS due_date, rb.name AS receive_by,
         CASE WHEN sr.flag_urgent = 'R' THEN 'Regular' ELSE 'Urgent' END AS piority,
         cu.name AS customer, sr.customer_address AS customer_address, sr.customer_cert AS customer_cert,
         sr.cus_invoice_address AS cus_invoice_address, sr.term_of_payment AS term_of_payment,
         sr.reception_note AS reception_note, sr.remarks AS remarks,
         fc.currency AS currency, sr.ex_rate AS ex_rate, coalesce(sr.discount, 0) AS discount, coalesce(sr.vat, 0) AS vat,
         sg.sample_description AS sample_description, sg.customer_reference AS customer_reference,
         sg.lab_iden AS lab_iden, sp.name AS sample_type, co.name AS commodity,
         'N' AS is_group_item, sg.order_no AS line_order, sg.id AS line_id, 0 AS item_order, 0 AS item_id,
         coalesce(im.name, gi.name) AS test_item, sg.method_detail AS method_detail, sg.status AS status,
         CASE WHEN sg.status = 'C' THEN 'Y' ELSE 'N' END AS is_cancelled,
         sg.amount AS amount,
         CASE WHEN sg.status <> 'C' THEN sg.amount * 1.0 / fc.fee_rate END AS fee
  FROM sample_regis_group sg
  JOIN sample_regis sr ON sr.id = sg.sample_regis_id
  JOIN view_job_fee_currency fc ON fc.sample_regis_id = sr.id
  LEFT JOIN staff rb ON rb.id = sr.receive_by
  LEFT JOIN customer cu ON cu.id = sr.customer_id
  LEFT JOIN sample sp ON sp.id = sg.sample_id
  LEFT JOIN commodity co ON co.id = sg.commodity_id
  LEFT JOIN item_maintance im ON im.id = sg.item_maintance_id
  LEFT JOIN group_item_maintance gi ON gi.id = sg.group_item_maintance_id
  WHERE sg.sample_no <> ''
  UNION ALL
  SELECT sg.sample_no, sr.id, 'JB' || sr.regis_flag || sr.batch_no, sr.receive_date, sr.due_date, rb.name,
         CASE WHEN sr.flag_urgent = 'R' THEN 'Regular' ELSE 'Urgent' END,
         cu.name, sr.customer_address, sr.customer_cert, sr.cus_invoice_address, sr.term_of_payment,
         sr.reception_note, sr.remarks,
         fc.currency, sr.ex_rate, coalesce(sr.discount, 0), coalesce(sr.vat, 0),
         sg.sample_description, sg.customer_reference, sg.lab_iden, sp.name, co.name,
         'Y', sg.order_no, sg.id, sd.order_no, sd.id,
         im.name, sd.method_detail, sd.status, CASE WHEN sd.status = 'C' THEN 'Y' ELSE 'N' END, sd.amount, NULL
  FROM sample_regis_detail sd
  JOIN sample_regis_group sg ON sg.id = sd.sample_regis_group_id
  JOIN sample_regis sr ON sr.id = sg.sample_regis_id
  JOIN view_job_fee_currency fc ON fc.sample_regis_id = sr.id
  LEFT JOIN staff rb ON rb.id = sr.receive_by
  LEFT JOIN customer cu ON cu.id = sr.customer_id
  LEFT JOIN sample sp ON sp.id = sg.sample_id
  LEFT JOIN commodity co ON co.id = sg.commodity_id
  LEFT JOIN item_maintance im ON im.id = sd.item_maintance_id
  WHERE sg.sample_no <> ''
) r;
