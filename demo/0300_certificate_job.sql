-- Demo data of the certificate prints: a rice shipment job of Siam Rice Export with two samples.
-- Sample 73-00950 is finally approved, so its certificates print (whole, and as the split
-- reports 73-00950/01 for the pesticides and 73-00950/02 for the heavy metals); sample 73-00951
-- still waits for the approval of its results and prints as a draft only.

INSERT INTO sample_regis (system_staff, system_date, regis_flag, batch_no, receive_date, receive_by, due_date, customer_id,
                          customer_id_cer, currency_id, flag_urgent, status, cus_invoice_address, customer_address, ma_sbs,
                          customer_cert, packaging_detail, physical_check_by, term_of_payment, reception_note)
SELECT rc.id, '2026-11-20 09:15:00.000', 'L', '73/00950', '2026-11-20 09:00:00.000', rc.id, '2026-11-27 00:00:00.000', c.id,
       c.id, 1, 'R', 'P', '88/12 Rama III Road, Bang Kho Laem, Bangkok 10120', '88/12 Rama III Road, Bang Kho Laem, Bangkok 10120',
       'MA RICE SHIPMENT', c.name2, 'Sample is contained in plastic bag', rc.id, '30 days', 'Vessel MV Chao Phraya Star, lot 14'
FROM staff rc, customer c
WHERE rc.code = 'rc' AND c.code = 'SRE';

-- Item lines and group lines, in the order of the samples' running numbers; the group line keeps 0.
INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, sample_description, customer_reference, lab_iden,
                                item_maintance_id, group_item_maintance_id, order_no, PirceGroupType, amount, status, sample_status,
                                result, unit, commence_date, result_date, mdl, loq, u_value, scope, system_staff, system_date)
VALUES
  ((SELECT id FROM sample_regis WHERE regis_flag = 'L' AND batch_no = '73/00950'), '73-00950', (SELECT id FROM sample WHERE code = 'RIC'),
   (SELECT id FROM commodity WHERE bkk_code = 'RIC'), 'Thai Hom Mali rice 100% grade A, crop 2026', 'PO 4471/2026, lot 14', 'SRE-14-A',
   (SELECT id FROM item_maintance WHERE code = 'PHY-0001'), NULL, 1, 'Y', 300.00, 'FA', 'FA',
   '12.6', '%', '2026-11-21 00:00:00.000', '2026-11-22 14:10:00.000', NULL, NULL, 0.1, 'In Scope', 1, '2026-11-20 09:15:00.000'),
  ((SELECT id FROM sample_regis WHERE regis_flag = 'L' AND batch_no = '73/00950'), '73-00950', (SELECT id FROM sample WHERE code = 'RIC'),
   (SELECT id FROM commodity WHERE bkk_code = 'RIC'), 'Thai Hom Mali rice 100% grade A, crop 2026', 'PO 4471/2026, lot 14', 'SRE-14-A',
   (SELECT id FROM item_maintance WHERE code = 'PHY-0002'), NULL, 2, 'Y', 1800.00, 'FA', 'FA',
   'ND', 'µg/kg', '2026-11-21 00:00:00.000', '2026-11-24 10:30:00.000', 0.1, 0.5, 0.05, 'In Scope', 1, '2026-11-20 09:15:00.000'),
  ((SELECT id FROM sample_regis WHERE regis_flag = 'L' AND batch_no = '73/00950'), '73-00950', (SELECT id FROM sample WHERE code = 'RIC'),
   (SELECT id FROM commodity WHERE bkk_code = 'RIC'), 'Thai Hom Mali rice 100% grade A, crop 2026', 'PO 4471/2026, lot 14', 'SRE-14-A',
   (SELECT id FROM item_maintance WHERE code = 'PES-0003'), NULL, 3, 'Y', 1500.00, 'FA', 'FA',
   'ND', 'mg/kg', '2026-11-23 00:00:00.000', '2026-11-25 16:00:00.000', 0.005, 0.01, 0.002, 'In Scope', 1, '2026-11-20 09:15:00.000'),
  ((SELECT id FROM sample_regis WHERE regis_flag = 'L' AND batch_no = '73/00950'), '73-00950', (SELECT id FROM sample WHERE code = 'RIC'),
   (SELECT id FROM commodity WHERE bkk_code = 'RIC'), 'Thai Hom Mali rice 100% grade A, crop 2026', 'PO 4471/2026, lot 14', 'SRE-14-A',
   (SELECT id FROM item_maintance WHERE code = 'PES-0004'), NULL, 4, 'Y', 1500.00, 'FA', 'FA',
   '0.02', 'mg/kg', '2026-11-23 00:00:00.000', '2026-11-25 16:20:00.000', 0.005, 0.01, 0.004, 'In Scope', 1, '2026-11-20 09:15:00.000'),
  ((SELECT id FROM sample_regis WHERE regis_flag = 'L' AND batch_no = '73/00950'), '73-00950', (SELECT id FROM sample WHERE code = 'RIC'),
   (SELECT id FROM commodity WHERE bkk_code = 'RIC'), 'Thai Hom Mali rice 100% grade A, crop 2026', 'PO 4471/2026, lot 14', 'SRE-14-A',
   NULL, (SELECT id FROM group_item_maintance WHERE code = 'LT-GRP0002'), 0, 'Y', 2200.00, 'FA', 'FA',
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'In Scope', 1, '2026-11-20 09:15:00.000'),
  ((SELECT id FROM sample_regis WHERE regis_flag = 'L' AND batch_no = '73/00950'), '73-00951', (SELECT id FROM sample WHERE code = 'RIC'),
   (SELECT id FROM commodity WHERE bkk_code = 'RIC'), 'Thai white rice 5% broken, crop 2026', 'PO 4471/2026, lot 15', 'SRE-15-B',
   (SELECT id FROM item_maintance WHERE code = 'PHY-0001'), NULL, 1, 'Y', 300.00, 'RE', 'P',
   '13.1', '%', '2026-11-21 00:00:00.000', '2026-11-22 14:40:00.000', NULL, NULL, 0.1, 'In Scope', 1, '2026-11-20 09:15:00.000'),
  ((SELECT id FROM sample_regis WHERE regis_flag = 'L' AND batch_no = '73/00950'), '73-00951', (SELECT id FROM sample WHERE code = 'RIC'),
   (SELECT id FROM commodity WHERE bkk_code = 'RIC'), 'Thai white rice 5% broken, crop 2026', 'PO 4471/2026, lot 15', 'SRE-15-B',
   NULL, (SELECT id FROM group_item_maintance WHERE code = 'LT-GRP0001'), 0, 'Y', 2000.00, 'RE', 'P',
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'In Scope', 1, '2026-11-20 09:15:00.000');

-- The items of the two group lines, numbered on after the sample's item lines.
INSERT INTO sample_regis_detail (sample_regis_group_id, item_maintance_id, order_no, amount, status, result, unit, commence_date,
                                 result_date, mdl, loq, u_value, scope, system_staff, system_date)
VALUES
  ((SELECT id FROM sample_regis_group WHERE sample_no = '73-00950' AND order_no = 0), (SELECT id FROM item_maintance WHERE code = 'MET-0001'),
   5, 800.00, 'FA', '0.03', 'mg/kg', '2026-11-22 00:00:00.000', '2026-11-26 11:00:00.000', 0.01, 0.02, 0.005, 'In Scope', 1, '2026-11-20 09:15:00.000'),
  ((SELECT id FROM sample_regis_group WHERE sample_no = '73-00950' AND order_no = 0), (SELECT id FROM item_maintance WHERE code = 'MET-0002'),
   6, 800.00, 'FA', '0.01', 'mg/kg', '2026-11-22 00:00:00.000', '2026-11-26 11:00:00.000', 0.01, 0.02, 0.005, 'In Scope', 1, '2026-11-20 09:15:00.000'),
  ((SELECT id FROM sample_regis_group WHERE sample_no = '73-00950' AND order_no = 0), (SELECT id FROM item_maintance WHERE code = 'MET-0003'),
   7, 900.00, 'FA', '0.05', 'mg/kg', '2026-11-22 00:00:00.000', '2026-11-26 11:05:00.000', 0.01, 0.02, 0.005, 'In Scope', 1, '2026-11-20 09:15:00.000'),
  ((SELECT id FROM sample_regis_group WHERE sample_no = '73-00951' AND order_no = 0), (SELECT id FROM item_maintance WHERE code = 'PES-0001'),
   2, 1200.00, 'RE', 'ND', 'mg/kg', '2026-11-23 00:00:00.000', '2026-11-26 15:30:00.000', 0.005, 0.01, 0.002, 'In Scope', 1, '2026-11-20 09:15:00.000'),
  ((SELECT id FROM sample_regis_group WHERE sample_no = '73-00951' AND order_no = 0), (SELECT id FROM item_maintance WHERE code = 'PES-0002'),
   3, 1200.00, 'RE', '0.01', 'mg/kg', '2026-11-23 00:00:00.000', '2026-11-26 15:30:00.000', 0.005, 0.01, 0.002, 'In Scope', 1, '2026-11-20 09:15:00.000');

-- Methods, analysts and the catalogue limits and MRL of every line, from its item or group.
UPDATE sample_regis_group SET
  method_id = coalesce((SELECT i.method_id FROM item_maintance i WHERE i.id = sample_regis_group.item_maintance_id),
                       (SELECT g.method_id FROM group_item_maintance g WHERE g.id = sample_regis_group.group_item_maintance_id)),
  analysts_staff = (SELECT id FROM staff WHERE code = 'chm'),
  first_chemist = (SELECT id FROM staff WHERE code = 'chm'),
  mdl_default = (SELECT i.mdl FROM item_maintance i WHERE i.id = sample_regis_group.item_maintance_id),
  loq_default = (SELECT i.loq FROM item_maintance i WHERE i.id = sample_regis_group.item_maintance_id),
  u_value_default = (SELECT i.u_value FROM item_maintance i WHERE i.id = sample_regis_group.item_maintance_id),
  mrl = (SELECT i.mrl FROM item_maintance i WHERE i.id = sample_regis_group.item_maintance_id)
WHERE sample_no IN ('73-00950', '73-00951');
UPDATE sample_regis_group SET
  method_detail = (SELECT m.name FROM method m WHERE m.id = sample_regis_group.method_id),
  method_code = (SELECT m.code FROM method m WHERE m.id = sample_regis_group.method_id)
WHERE sample_no IN ('73-00950', '73-00951');
UPDATE sample_regis_detail SET
  method_id = (SELECT i.method_id FROM item_maintance i WHERE i.id = sample_regis_detail.item_maintance_id),
  analysts_staff = (SELECT id FROM staff WHERE code = 'chm'),
  mdl_default = (SELECT i.mdl FROM item_maintance i WHERE i.id = sample_regis_detail.item_maintance_id),
  loq_default = (SELECT i.loq FROM item_maintance i WHERE i.id = sample_regis_detail.item_maintance_id),
  u_value_default = (SELECT i.u_value FROM item_maintance i WHERE i.id = sample_regis_detail.item_maintance_id)
WHERE sample_regis_group_id IN (SELECT id FROM sample_regis_group WHERE sample_no IN ('73-00950', '73-00951'));
UPDATE sample_regis_detail SET
  method_detail = (SELECT m.name FROM method m WHERE m.id = sample_regis_detail.method_id),
  method_code = (SELECT m.code FROM method m WHERE m.id = sample_regis_detail.method_id)
WHERE sample_regis_group_id IN (SELECT id FROM sample_regis_group WHERE sample_no IN ('73-00950', '73-00951'));

-- The approvals of sample 73-00950: team leader, section manager, lab manager and, for the
-- shipment, the assistant general manager's final approval.
UPDATE sample_regis_group SET
  approve_assignment_by = (SELECT id FROM staff WHERE code = 'lm'), approve_assignment_date = '2026-11-20 13:00:00.000',
  approve_result_by = (SELECT id FROM staff WHERE code = 'tl'), approve_result_date = '2026-11-26 14:00:00.000',
  section_manager_approve_by = (SELECT id FROM staff WHERE code = 'sm'), section_manager_approve_date = '2026-11-26 16:30:00.000',
  lab_manager_approve_by = (SELECT id FROM staff WHERE code = 'lm'), lab_manager_approve_date = '2026-11-27 09:10:00.000',
  japan_manager_approve_by = (SELECT id FROM staff WHERE code = 'asstgm'), japan_manager_approve_date = '2026-11-27 11:45:00.000',
  last_approve_by = (SELECT id FROM staff WHERE code = 'asstgm'), last_approve_date = '2026-11-27 11:45:00.000'
WHERE sample_no = '73-00950';
UPDATE sample_regis_detail SET
  approve_assignment_by = (SELECT id FROM staff WHERE code = 'lm'), approve_assignment_date = '2026-11-20 13:00:00.000',
  approve_result_by = (SELECT id FROM staff WHERE code = 'tl'), approve_result_date = '2026-11-26 14:00:00.000',
  section_manager_approve_by = (SELECT id FROM staff WHERE code = 'sm'), section_manager_approve_date = '2026-11-26 16:30:00.000',
  lab_manager_approve_by = (SELECT id FROM staff WHERE code = 'lm'), lab_manager_approve_date = '2026-11-27 09:10:00.000',
  japan_manager_approve_by = (SELECT id FROM staff WHERE code = 'asstgm'), japan_manager_approve_date = '2026-11-27 11:45:00.000'
WHERE sample_regis_group_id IN (SELECT id FROM sample_regis_group WHERE sample_no = '73-00950');
UPDATE sample_regis_group SET
  approve_assignment_by = (SELECT id FROM staff WHERE code = 'lm'), approve_assignment_date = '2026-11-20 13:00:00.000',
  last_approve_by = (SELECT id FROM staff WHERE code = 'lm'), last_approve_date = '2026-11-20 13:00:00.000'
WHERE sample_no = '73-00951';

-- The accreditation marks of the lines: those of their items.
INSERT INTO iso_sample (iso_master_id, sample_regis_group_id)
SELECT ii.iso_master_id, g.id
FROM sample_regis_group g
JOIN iso_item ii ON ii.item_maintance_id = g.item_maintance_id
WHERE g.sample_no IN ('73-00950', '73-00951');
INSERT INTO iso_sample (iso_master_id, sample_regis_detail_id)
SELECT ii.iso_master_id, d.id
FROM sample_regis_detail d
JOIN sample_regis_group g ON g.id = d.sample_regis_group_id
JOIN iso_item ii ON ii.item_maintance_id = d.item_maintance_id
WHERE g.sample_no IN ('73-00950', '73-00951');

-- Split reports of sample 73-00950: the pesticides, and the heavy metals.
INSERT INTO splitsample (sample_no, report_no, revise, sample_regis_group_id, sample_regis_detail_id, table_flag)
SELECT g.sample_no, '73-00950/01', NULL, g.id, NULL, 'g'
FROM sample_regis_group g JOIN item_maintance i ON i.id = g.item_maintance_id
WHERE g.sample_no = '73-00950' AND i.code IN ('PES-0003', 'PES-0004');
INSERT INTO splitsample (sample_no, report_no, revise, sample_regis_group_id, sample_regis_detail_id, table_flag)
SELECT g.sample_no, '73-00950/02', 'Rev. 1', g.id, d.id, 'd'
FROM sample_regis_detail d JOIN sample_regis_group g ON g.id = d.sample_regis_group_id
WHERE g.sample_no = '73-00950';
