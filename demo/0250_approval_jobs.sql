-- Demo data of the approval screen: jobs received on the day the demo database is made, with lines
-- waiting for each approval step. The results carry the MRL marks that the approval lists show
-- at first ("Either" ticked): cautions, first detections and a unit notice.
--
--   73/00250 (Siam Rice, MA shipment, in process)
--            sample 73-00250: carbendazim above its MRL, imidacloprid above half its MRL, aflatoxin
--                             B1 entered in mg/kg against an MRL in µg/kg, moisture: results
--                             entered, waiting for the team leader (tl)
--            sample 73-00251: the GC pesticide screen (chlorpyrifos above its MRL, cypermethrin not
--                             detected) and imidacloprid detected: approved by the team leader,
--                             waiting for the section manager (sm)
--   73/00252 (Siam Rice, MA shipment) sample 73-00252: approved, waiting for the final approver
--   73/00253 (Thung Kula, no shipment) sample 73-00253: entered, waiting for the lab manager's
--                                      approval of its assignment

INSERT INTO sample_regis (system_staff, system_date, regis_flag, batch_no, receive_date, receive_by, due_date, customer_id,
                          customer_id_cer, currency_id, flag_urgent, status, ma_sbs, packaging_detail, term_of_payment, reception_note)
SELECT rc.id, {{now}}, 'L', j.batch_no, {{now}}, rc.id, {{now}}, c.id, c.id, 1, j.urgent, j.status, j.ma_sbs,
       'Sample is contained in plastic bag', '30 days', j.note
FROM staff rc, customer c,
     (SELECT '73/00250' AS batch_no, 'SRE' AS customer, 'R' AS urgent, 'P' AS status, 'MA RICE SHIPMENT' AS ma_sbs,
             'Vessel MV Andaman Pearl, lots 7 and 8' AS note
      UNION ALL SELECT '73/00252', 'SRE', 'R', 'A', 'MA RICE SHIPMENT', 'Vessel MV Andaman Pearl, lot 9'
      UNION ALL SELECT '73/00253', 'KHM', 'U', 'SE', 'N/A', 'Urgent: buyer audit next week') j
WHERE rc.code = 'rc' AND c.code = j.customer;

-- Item lines and the group line of the pesticide screen (order 0, the status of its members).
INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, sample_description, customer_reference,
                                item_maintance_id, group_item_maintance_id, order_no, PirceGroupType, amount, status, sample_status,
                                result, unit, result_date, scope, system_staff, system_date)
SELECT j.id, l.sample_no, (SELECT id FROM sample WHERE code = 'RIC'), (SELECT id FROM commodity WHERE bkk_code = 'RIC'),
       l.description, l.reference, (SELECT id FROM item_maintance WHERE code = l.item), (SELECT id FROM group_item_maintance WHERE code = l.grp),
       l.order_no, 'Y', l.amount, l.status, l.sample_status, l.result, l.unit,
       CASE WHEN l.result IS NULL THEN NULL ELSE {{now}} END, 'In Scope', 1, {{now}}
FROM sample_regis j,
     (SELECT '73/00250' AS batch, '73-00250' AS sample_no, 'Thai white rice 5% broken, lot 7' AS description, 'PO 5188/2026' AS reference,
             'PES-0003' AS item, CAST(NULL AS varchar(20)) AS grp, 1 AS order_no, 1500.00 AS amount, 'RE' AS status, 'P' AS sample_status,
             CAST('0.03' AS varchar(20)) AS result, CAST('mg/kg' AS varchar(20)) AS unit
      UNION ALL SELECT '73/00250', '73-00250', 'Thai white rice 5% broken, lot 7', 'PO 5188/2026', 'PES-0004', NULL, 2, 1500.00, 'RE', 'P',
             '0.8', 'mg/kg'
      UNION ALL SELECT '73/00250', '73-00250', 'Thai white rice 5% broken, lot 7', 'PO 5188/2026', 'PHY-0002', NULL, 3, 1800.00, 'RE', 'P',
             '0.6', 'mg/kg'
      UNION ALL SELECT '73/00250', '73-00250', 'Thai white rice 5% broken, lot 7', 'PO 5188/2026', 'PHY-0001', NULL, 4, 300.00, 'RE', 'P',
             '12.4', '%'
      UNION ALL SELECT '73/00250', '73-00251', 'Thai white rice 5% broken, lot 8', 'PO 5188/2026', NULL, 'LT-GRP0001', 0, 2000.00, 'AR', 'P',
             NULL, NULL
      UNION ALL SELECT '73/00250', '73-00251', 'Thai white rice 5% broken, lot 8', 'PO 5188/2026', 'PES-0004', NULL, 3, 1500.00, 'AR', 'P',
             '0.05', 'mg/kg'
      UNION ALL SELECT '73/00252', '73-00252', 'Thai white rice 5% broken, lot 9', 'PO 5190/2026', 'PHY-0001', NULL, 1, 300.00, 'A', 'A',
             '12.1', '%'
      UNION ALL SELECT '73/00253', '73-00253', 'Thai Hom Mali rice, crop 2026', 'TK-2026-131', 'PES-0003', NULL, 1, 1500.00, 'SE', 'SE',
             NULL, NULL
      UNION ALL SELECT '73/00253', '73-00253', 'Thai Hom Mali rice, crop 2026', 'TK-2026-131', 'PHY-0001', NULL, 2, 300.00, 'SE', 'SE',
             NULL, NULL) l
WHERE j.regis_flag = 'L' AND j.batch_no = l.batch;

-- The members of the pesticide screen, approved by the team leader.
INSERT INTO sample_regis_detail (sample_regis_group_id, item_maintance_id, order_no, amount, status, result, unit, result_date,
                                 scope, system_staff, system_date)
SELECT g.id, i.id, m.order_no, 1200.00, 'AR', m.result, 'mg/kg', {{now}}, 'In Scope', 1, {{now}}
FROM sample_regis_group g, item_maintance i,
     (SELECT 'PES-0001' AS item, 1 AS order_no, CAST('0.02' AS varchar(20)) AS result
      UNION ALL SELECT 'PES-0002', 2, 'ND') m
WHERE g.sample_no = '73-00251' AND g.order_no = 0 AND i.code = m.item;

-- Methods, analyst, first chemist and the catalogue's limits of every line, from its item or group.
UPDATE sample_regis_group SET
  method_id = coalesce((SELECT i.method_id FROM item_maintance i WHERE i.id = sample_regis_group.item_maintance_id),
                       (SELECT g.method_id FROM group_item_maintance g WHERE g.id = sample_regis_group.group_item_maintance_id)),
  analysts_staff = (SELECT id FROM staff WHERE code = 'chm'),
  first_chemist = (SELECT id FROM staff WHERE code = 'chm'),
  mdl_default = (SELECT i.mdl FROM item_maintance i WHERE i.id = sample_regis_group.item_maintance_id),
  loq_default = (SELECT i.loq FROM item_maintance i WHERE i.id = sample_regis_group.item_maintance_id),
  u_value_default = (SELECT i.u_value FROM item_maintance i WHERE i.id = sample_regis_group.item_maintance_id)
WHERE sample_no IN ('73-00250', '73-00251', '73-00252', '73-00253');
UPDATE sample_regis_group SET
  method_detail = (SELECT m.name FROM method m WHERE m.id = sample_regis_group.method_id),
  method_code = (SELECT m.code FROM method m WHERE m.id = sample_regis_group.method_id)
WHERE sample_no IN ('73-00250', '73-00251', '73-00252', '73-00253');
UPDATE sample_regis_detail SET
  method_id = (SELECT i.method_id FROM item_maintance i WHERE i.id = sample_regis_detail.item_maintance_id),
  analysts_staff = (SELECT id FROM staff WHERE code = 'chm'),
  mdl_default = (SELECT i.mdl FROM item_maintance i WHERE i.id = sample_regis_detail.item_maintance_id),
  loq_default = (SELECT i.loq FROM item_maintance i WHERE i.id = sample_regis_detail.item_maintance_id),
  u_value_default = (SELECT i.u_value FROM item_maintance i WHERE i.id = sample_regis_detail.item_maintance_id)
WHERE sample_regis_group_id IN (SELECT id FROM sample_regis_group WHERE sample_no = '73-00251');
UPDATE sample_regis_detail SET
  method_detail = (SELECT m.name FROM method m WHERE m.id = sample_regis_detail.method_id),
  method_code = (SELECT m.code FROM method m WHERE m.id = sample_regis_detail.method_id)
WHERE sample_regis_group_id IN (SELECT id FROM sample_regis_group WHERE sample_no = '73-00251');

-- The limits entered with the results (the aflatoxin LOQ above the catalogue's), and the team
-- leader's approval of the second sample.
UPDATE sample_regis_group SET mdl = mdl_default, loq = loq_default, u_value = u_value_default, commence_date = {{now}}
WHERE sample_no IN ('73-00250', '73-00251', '73-00252') AND result IS NOT NULL;
UPDATE sample_regis_group SET loq = 0.6 WHERE sample_no = '73-00250' AND order_no = 3;
UPDATE sample_regis_detail SET mdl = 0.005, loq = 0.01, u_value = 0.002, commence_date = {{now}}
WHERE sample_regis_group_id IN (SELECT id FROM sample_regis_group WHERE sample_no = '73-00251');
UPDATE sample_regis_group SET approve_result_by = (SELECT id FROM staff WHERE code = 'tl'), approve_result_date = {{now}}
WHERE sample_no IN ('73-00251', '73-00252');
UPDATE sample_regis_detail SET approve_result_by = (SELECT id FROM staff WHERE code = 'tl'), approve_result_date = {{now}}
WHERE sample_regis_group_id IN (SELECT id FROM sample_regis_group WHERE sample_no = '73-00251');
UPDATE sample_regis_group SET last_approve_by = (SELECT id FROM staff WHERE code = 'tl'), last_approve_date = {{now}}
WHERE sample_no = '73-00251';
UPDATE sample_regis_group SET section_manager_approve_by = (SELECT id FROM staff WHERE code = 'sm'), section_manager_approve_date = {{now}},
  last_approve_by = (SELECT id FROM staff WHERE code = 'sm'), last_approve_date = {{now}}
WHERE sample_no = '73-00252';

-- The pesticide and aflatoxin lines follow the European Union's rice limits; the imidacloprid
-- line of the first sample is judged against half of its MRL.
UPDATE sample_regis_group SET
  matrix_mrl_id = (SELECT m.id FROM matrix_mrl m JOIN currency c ON c.id = m.currency_id WHERE m.name = 'Rice' AND c.code = 'EUR'),
  apply_detection = 'Y', apply_mrl = 'Y', half_mrl = 'N', detected_value = 0,
  mrl_value = (SELECT v.mrl FROM matrix_mrl_item_individual_values v JOIN matrix_mrl m ON m.id = v.matrix_mrl_id JOIN currency c ON c.id = m.currency_id
               WHERE m.name = 'Rice' AND c.code = 'EUR' AND v.item_id = sample_regis_group.item_maintance_id),
  hq_loq_value = (SELECT v.hq_loq FROM matrix_mrl_item_individual_values v JOIN matrix_mrl m ON m.id = v.matrix_mrl_id JOIN currency c ON c.id = m.currency_id
                  WHERE m.name = 'Rice' AND c.code = 'EUR' AND v.item_id = sample_regis_group.item_maintance_id),
  unit_value = (SELECT v.unit FROM matrix_mrl_item_individual_values v JOIN matrix_mrl m ON m.id = v.matrix_mrl_id JOIN currency c ON c.id = m.currency_id
                WHERE m.name = 'Rice' AND c.code = 'EUR' AND v.item_id = sample_regis_group.item_maintance_id)
WHERE sample_no IN ('73-00250', '73-00251')
  AND item_maintance_id IN (SELECT id FROM item_maintance WHERE code IN ('PES-0003', 'PES-0004', 'PHY-0002'));
UPDATE sample_regis_group SET half_mrl = 'Y'
WHERE sample_no = '73-00250' AND item_maintance_id = (SELECT id FROM item_maintance WHERE code = 'PES-0004');
UPDATE sample_regis_detail SET
  matrix_mrl_id = (SELECT m.id FROM matrix_mrl m JOIN currency c ON c.id = m.currency_id WHERE m.name = 'Rice' AND c.code = 'EUR'),
  apply_detection = 'Y', apply_mrl = 'Y', half_mrl = 'N', detected_value = 0, unit_value = 'mg/kg', hq_loq_value = 0.01,
  mrl_value = (SELECT v.mrl FROM matrix_mrl_item_group_values v JOIN matrix_mrl m ON m.id = v.matrix_mrl_id JOIN currency c ON c.id = m.currency_id
               WHERE m.name = 'Rice' AND c.code = 'EUR' AND v.item_id = sample_regis_detail.item_maintance_id
                 AND v.group_item_id = (SELECT group_item_maintance_id FROM sample_regis_group g WHERE g.id = sample_regis_detail.sample_regis_group_id))
WHERE sample_regis_group_id IN (SELECT id FROM sample_regis_group WHERE sample_no = '73-00251');

-- The accreditation marks of the lines, as the registration links them from their items.
INSERT INTO iso_sample (iso_master_id, sample_regis_group_id)
SELECT ii.iso_master_id, g.id
FROM sample_regis_group g JOIN iso_item ii ON ii.item_maintance_id = g.item_maintance_id
WHERE g.sample_no IN ('73-00250', '73-00251', '73-00252', '73-00253');
INSERT INTO iso_sample (iso_master_id, sample_regis_detail_id)
SELECT ii.iso_master_id, d.id
FROM sample_regis_detail d JOIN sample_regis_group g ON g.id = d.sample_regis_group_id JOIN iso_item ii ON ii.item_maintance_id = d.item_maintance_id
WHERE g.sample_no = '73-00251';
