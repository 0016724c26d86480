-- Demo data of the task screens: two jobs received on the day the demo database is made, with the
-- lines of the chemistry section in the states of the analysts' work. The chemist (chm) finds her
-- lines in work and sent back on the task list at once; the team leader, the section manager and
-- the lab manager find the results to approve, and the lines of the shipment job that wait for the
-- approval of their assignment under "Sample Entered".
--
--   73/00210 (Thung Kula, no shipment)  sample 73-00210: moisture in work, carbendazim sent back,
--                                       heavy metals (lead's result entered, cadmium and arsenic
--                                       in work); sample 73-00211: aflatoxin approved by the team
--                                       leader, imidacloprid approved
--   73/00211 (Siam Rice, MA shipment)   sample 73-00212: the GC pesticide screen and moisture,
--                                       entered, waiting for the assignment's approval

INSERT INTO sample_regis (system_staff, system_date, regis_flag, batch_no, receive_date, receive_by, due_date, customer_id,
                          customer_id_cer, currency_id, flag_urgent, status, ma_sbs, packaging_detail, term_of_payment, reception_note)
SELECT rc.id, {{now}}, 'L', '73/00210', {{now}}, rc.id, {{now}}, c.id, c.id, 1, 'U', 'P', 'N/A',
       'Sample is contained in plastic bag', '30 days', 'Urgent: export licence pending'
FROM staff rc, customer c
WHERE rc.code = 'rc' AND c.code = 'KHM';

INSERT INTO sample_regis (system_staff, system_date, regis_flag, batch_no, receive_date, receive_by, due_date, customer_id,
                          customer_id_cer, currency_id, flag_urgent, status, ma_sbs, packaging_detail, term_of_payment, reception_note)
SELECT rc.id, {{now}}, 'L', '73/00211', {{now}}, rc.id, {{now}}, c.id, c.id, 1, 'R', 'SE', 'MA RICE SHIPMENT',
       'Sample is contained in plastic bag', '30 days', 'Vessel MV Andaman Pearl, lot 3'
FROM staff rc, customer c
WHERE rc.code = 'rc' AND c.code = 'SRE';

-- Item lines and group lines; a group line keeps order 0 and the status of its members.
INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, sample_description, customer_reference,
                                item_maintance_id, group_item_maintance_id, order_no, PirceGroupType, amount, status, sample_status,
                                result, unit, result_date, remarks, scope, system_staff, system_date)
SELECT j.id, l.sample_no, (SELECT id FROM sample WHERE code = 'RIC'), (SELECT id FROM commodity WHERE bkk_code = 'RIC'),
       l.description, l.reference, (SELECT id FROM item_maintance WHERE code = l.item), (SELECT id FROM group_item_maintance WHERE code = l.grp),
       l.order_no, 'Y', l.amount, l.status, CASE WHEN l.batch = '73/00211' THEN 'SE' ELSE 'P' END, l.result, l.unit, CASE WHEN l.result IS NULL THEN NULL ELSE {{now}} END, l.remarks,
       'In Scope', 1, {{now}}
FROM sample_regis j,
     (SELECT '73/00210' AS batch, '73-00210' AS sample_no, 'Thai Hom Mali rice, crop 2026' AS description, 'TK-2026-118' AS reference,
             'PHY-0001' AS item, CAST(NULL AS varchar(20)) AS grp, 1 AS order_no, 300.00 AS amount, 'P' AS status,
             CAST(NULL AS varchar(20)) AS result, CAST(NULL AS varchar(20)) AS unit, CAST(NULL AS varchar(80)) AS remarks
      UNION ALL SELECT '73/00210', '73-00210', 'Thai Hom Mali rice, crop 2026', 'TK-2026-118', 'PES-0003', NULL, 2, 1500.00, 'RR',
             '0.03', 'mg/kg', 'Recovery of the spike out of range, please repeat'
      UNION ALL SELECT '73/00210', '73-00210', 'Thai Hom Mali rice, crop 2026', 'TK-2026-118', NULL, 'LT-GRP0002', 0, 2200.00, 'P',
             NULL, NULL, NULL
      UNION ALL SELECT '73/00210', '73-00211', 'Thai glutinous rice, crop 2026', 'TK-2026-119', 'PHY-0002', NULL, 1, 1800.00, 'AR',
             'ND', 'µg/kg', NULL
      UNION ALL SELECT '73/00210', '73-00211', 'Thai glutinous rice, crop 2026', 'TK-2026-119', 'PES-0004', NULL, 2, 1500.00, 'A',
             '0.02', 'mg/kg', NULL
      UNION ALL SELECT '73/00211', '73-00212', 'Thai white rice 5% broken, lot 3', 'PO 5120/2026', NULL, 'LT-GRP0001', 0, 2000.00, 'SE',
             NULL, NULL, NULL
      UNION ALL SELECT '73/00211', '73-00212', 'Thai white rice 5% broken, lot 3', 'PO 5120/2026', 'PHY-0001', NULL, 3, 300.00, 'SE',
             NULL, NULL, NULL) l
WHERE j.regis_flag = 'L' AND j.batch_no = l.batch;

-- The members of the two group lines, numbered on after the sample's item lines.
INSERT INTO sample_regis_detail (sample_regis_group_id, item_maintance_id, order_no, amount, status, result, unit, result_date,
                                 scope, system_staff, system_date)
SELECT g.id, i.id, m.order_no, m.amount, m.status, m.result, m.unit, CASE WHEN m.result IS NULL THEN NULL ELSE {{now}} END,
       'In Scope', 1, {{now}}
FROM sample_regis_group g, item_maintance i,
     (SELECT '73-00210' AS sample_no, 'MET-0001' AS item, 3 AS order_no, 800.00 AS amount, 'RE' AS status,
             CAST('0.03' AS varchar(20)) AS result, CAST('mg/kg' AS varchar(20)) AS unit
      UNION ALL SELECT '73-00210', 'MET-0002', 4, 800.00, 'P', NULL, NULL
      UNION ALL SELECT '73-00210', 'MET-0003', 5, 900.00, 'P', NULL, NULL
      UNION ALL SELECT '73-00212', 'PES-0001', 1, 1200.00, 'SE', NULL, NULL
      UNION ALL SELECT '73-00212', 'PES-0002', 2, 1200.00, 'SE', NULL, NULL) m
WHERE g.sample_no = m.sample_no AND g.order_no = 0 AND i.code = m.item;

-- Methods, the analyst and the first chemist of every line, from its item or group.
UPDATE sample_regis_group SET
  method_id = coalesce((SELECT i.method_id FROM item_maintance i WHERE i.id = sample_regis_group.item_maintance_id),
                       (SELECT g.method_id FROM group_item_maintance g WHERE g.id = sample_regis_group.group_item_maintance_id)),
  analysts_staff = (SELECT id FROM staff WHERE code = 'chm'),
  first_chemist = (SELECT id FROM staff WHERE code = 'chm'),
  mdl_default = (SELECT i.mdl FROM item_maintance i WHERE i.id = sample_regis_group.item_maintance_id),
  loq_default = (SELECT i.loq FROM item_maintance i WHERE i.id = sample_regis_group.item_maintance_id),
  u_value_default = (SELECT i.u_value FROM item_maintance i WHERE i.id = sample_regis_group.item_maintance_id)
WHERE sample_no IN ('73-00210', '73-00211', '73-00212');
UPDATE sample_regis_group SET
  method_detail = (SELECT m.name FROM method m WHERE m.id = sample_regis_group.method_id),
  method_code = (SELECT m.code FROM method m WHERE m.id = sample_regis_group.method_id)
WHERE sample_no IN ('73-00210', '73-00211', '73-00212');
UPDATE sample_regis_detail SET
  method_id = (SELECT i.method_id FROM item_maintance i WHERE i.id = sample_regis_detail.item_maintance_id),
  analysts_staff = (SELECT id FROM staff WHERE code = 'chm'),
  mdl_default = (SELECT i.mdl FROM item_maintance i WHERE i.id = sample_regis_detail.item_maintance_id),
  loq_default = (SELECT i.loq FROM item_maintance i WHERE i.id = sample_regis_detail.item_maintance_id),
  u_value_default = (SELECT i.u_value FROM item_maintance i WHERE i.id = sample_regis_detail.item_maintance_id)
WHERE sample_regis_group_id IN (SELECT id FROM sample_regis_group WHERE sample_no IN ('73-00210', '73-00212'));
UPDATE sample_regis_detail SET
  method_detail = (SELECT m.name FROM method m WHERE m.id = sample_regis_detail.method_id),
  method_code = (SELECT m.code FROM method m WHERE m.id = sample_regis_detail.method_id)
WHERE sample_regis_group_id IN (SELECT id FROM sample_regis_group WHERE sample_no IN ('73-00210', '73-00212'));

-- Results entered with their limits; the approved ones carry the team leader's stamp.
UPDATE sample_regis_group SET mdl = 0.005, loq = 0.01, u_value = 0.004, commence_date = {{now}}
WHERE sample_no IN ('73-00210', '73-00211') AND result IS NOT NULL;
UPDATE sample_regis_detail SET mdl = 0.01, loq = 0.02, u_value = 0.005, commence_date = {{now}}
WHERE result IS NOT NULL AND sample_regis_group_id IN (SELECT id FROM sample_regis_group WHERE sample_no = '73-00210');
UPDATE sample_regis_group SET approve_result_by = (SELECT id FROM staff WHERE code = 'tl'), approve_result_date = {{now}}
WHERE sample_no = '73-00211';
UPDATE sample_regis_group SET section_manager_approve_by = (SELECT id FROM staff WHERE code = 'sm'), section_manager_approve_date = {{now}}
WHERE sample_no = '73-00211' AND status = 'A';

-- The carbendazim and imidacloprid lines of the rice samples follow the European Union's rice
-- limits; the imidacloprid result was the matrix's first detection.
UPDATE sample_regis_group SET
  matrix_mrl_id = (SELECT m.id FROM matrix_mrl m JOIN currency c ON c.id = m.currency_id WHERE m.name = 'Rice' AND c.code = 'EUR'),
  apply_detection = 'Y', apply_mrl = 'Y', half_mrl = 'N', unit_value = 'mg/kg', detected_value = 0,
  mrl_value = (SELECT v.mrl FROM matrix_mrl_item_individual_values v JOIN matrix_mrl m ON m.id = v.matrix_mrl_id JOIN currency c ON c.id = m.currency_id
               WHERE m.name = 'Rice' AND c.code = 'EUR' AND v.item_id = sample_regis_group.item_maintance_id),
  hq_loq_value = 0.01
WHERE sample_no IN ('73-00210', '73-00211')
  AND item_maintance_id IN (SELECT id FROM item_maintance WHERE code IN ('PES-0003', 'PES-0004'));
UPDATE sample_regis_group SET detected = 1 WHERE sample_no = '73-00211' AND status = 'A';
UPDATE matrix_mrl_item_individual_values SET detected = 1
WHERE item_id = (SELECT id FROM item_maintance WHERE code = 'PES-0004')
  AND matrix_mrl_id = (SELECT m.id FROM matrix_mrl m JOIN currency c ON c.id = m.currency_id WHERE m.name = 'Rice' AND c.code = 'EUR');

-- The accreditation marks of the lines, as the registration links them from their items.
INSERT INTO iso_sample (iso_master_id, sample_regis_group_id)
SELECT ii.iso_master_id, g.id
FROM sample_regis_group g JOIN iso_item ii ON ii.item_maintance_id = g.item_maintance_id
WHERE g.sample_no IN ('73-00210', '73-00211', '73-00212');
INSERT INTO iso_sample (iso_master_id, sample_regis_detail_id)
SELECT ii.iso_master_id, d.id
FROM sample_regis_detail d JOIN sample_regis_group g ON g.id = d.sample_regis_group_id JOIN iso_item ii ON ii.item_maintance_id = d.item_maintance_id
WHERE g.sample_no IN ('73-00210', '73-00212');

-- The raw data of the lead result are filed.
INSERT INTO sdms (sample_no, method_id, type_id, file_name, detected, status, system_staff, system_date)
SELECT '73-00210', m.id, (SELECT id FROM SDMS_Type WHERE sub_type_code = 'RAW'), m.code || '_NM_RAW_' || 'demo.pdf', 'Y', 'Y', 1, {{now}}
FROM method m WHERE m.code = 'MET-ICP01';
INSERT INTO sdms_sample (sdms_id, sample_no, method_id, status)
SELECT s.id, '73-00210', s.method_id, 'A' FROM sdms s WHERE s.sample_no = '73-00210';
