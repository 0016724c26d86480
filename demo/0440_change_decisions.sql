-- Demo data of the change-request approval screens: a second finished job, received on the day
-- the demo database is made, whose lines wait for a decision or were decided:
--   73/00440 (Siam Rice, N/A) sample 73-00440:
--     carbendazim          "Changed Result": a corrected LOQ waits for the assistant GM
--     imidacloprid         "Changed Method": approved by the lab manager, waits for the assistant GM
--     moisture             approved after an approved result request (listed in the status list)

INSERT INTO sample_regis (system_staff, system_date, regis_flag, batch_no, receive_date, receive_by, due_date, customer_id,
                          customer_id_cer, currency_id, flag_urgent, status, ma_sbs, packaging_detail, term_of_payment, reception_note)
SELECT rc.id, {{now}}, 'L', '73/00440', {{now}}, rc.id, {{now}}, c.id, c.id, 1, 'R', 'A', 'N/A',
       'Sample is contained in plastic bag', '30 days', 'Second lot of the season'
FROM staff rc, customer c
WHERE rc.code = 'rc' AND c.code = 'SRE';

INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, sample_description, customer_reference,
                                item_maintance_id, order_no, PirceGroupType, amount, status, sample_status, result, unit, mdl, loq,
                                result_date, commence_date, scope, from_edit_result, system_staff, system_date)
SELECT j.id, '73-00440', (SELECT id FROM sample WHERE code = 'RIC'), (SELECT id FROM commodity WHERE bkk_code = 'RIC'),
       'Thai jasmine rice, lot 7', 'PO 5311/2026', (SELECT id FROM item_maintance WHERE code = l.item), l.order_no, 'Y',
       l.amount, l.status, 'A', l.result, l.unit, l.mdl, l.loq, {{now}}, {{now}}, 'In Scope', 'Y', 1, {{now}}
FROM sample_regis j,
     (SELECT 'PES-0003' AS item, 1 AS order_no, 1500.00 AS amount, 'CR' AS status, CAST('0.03' AS varchar(20)) AS result,
             CAST('mg/kg' AS varchar(20)) AS unit, CAST(0.005 AS numeric(20,10)) AS mdl, CAST(0.01 AS numeric(20,10)) AS loq
      UNION ALL SELECT 'PES-0004', 2, 1500.00, 'CM', 'Not Detected', 'mg/kg', 0.005, 0.01
      UNION ALL SELECT 'PHY-0001', 3, 300.00, 'A', '13.1', '%', NULL, NULL) l
WHERE j.regis_flag = 'L' AND j.batch_no = '73/00440';

UPDATE sample_regis_group SET
  method_id = (SELECT i.method_id FROM item_maintance i WHERE i.id = sample_regis_group.item_maintance_id),
  analysts_staff = (SELECT id FROM staff WHERE code = 'chm'),
  first_chemist = (SELECT id FROM staff WHERE code = 'chm'),
  u_value_default = (SELECT i.u_value FROM item_maintance i WHERE i.id = sample_regis_group.item_maintance_id)
WHERE sample_no = '73-00440';
UPDATE sample_regis_group SET
  method_detail = (SELECT m.name FROM method m WHERE m.id = sample_regis_group.method_id),
  method_code = (SELECT m.code FROM method m WHERE m.id = sample_regis_group.method_id)
WHERE sample_no = '73-00440';

-- The waiting result request of carbendazim and the approved one of moisture.
INSERT INTO t_rull (system_staff, system_date, update_staff, update_date, new_result, new_unit, new_lod, new_loq, new_commence_date,
                    old_result, old_unit, old_lod, old_loq, old_commence_date, remark_staff, item_id, item_kind, new_status, old_status,
                    test_item_id, order_no, agm_approved_by, agm_approved_date, remark_agm)
SELECT s.id, {{now}}, s.id, {{now}}, r.new_result, g.unit, g.mdl, r.new_loq, g.commence_date, r.old_result, g.unit, g.mdl, g.loq,
       g.commence_date, r.note, g.id, 'g', r.state, 'A', g.item_maintance_id, 1,
       CASE WHEN r.state = 'A' THEN (SELECT id FROM staff WHERE code = 'asstgm') END,
       CASE WHEN r.state = 'A' THEN {{now}} END,
       CASE WHEN r.state = 'A' THEN '' END
FROM sample_regis_group g, staff s,
     (SELECT 'PES-0003' AS item, CAST('0.03' AS varchar(20)) AS new_result, CAST('0.03' AS varchar(20)) AS old_result,
             0.02 AS new_loq, 'WA' AS state, 'LOQ of the validated method is 0.02 mg/kg' AS note
      UNION ALL SELECT 'PHY-0001', '13.1', '12.8', NULL, 'A', 'Weighing slip transposed; re-weighed') r
WHERE g.sample_no = '73-00440' AND g.item_maintance_id = (SELECT id FROM item_maintance WHERE code = r.item) AND s.code = 'chm';

-- The method request of imidacloprid, approved by the lab manager.
INSERT INTO t_method (system_staff, system_date, update_staff, update_date, new_method, old_method, remark_staff, item_id, item_kind,
                      lm_status, new_status, lm_approved_by, lm_approved_date, old_status, test_item_id, order_no)
SELECT s.id, {{now}}, s.id, {{now}}, (SELECT min(m.id) FROM method m WHERE m.id <> g.method_id), g.method_id,
       'Confirmed by LC-MS/MS', g.id, 'g', 'A', 'WA', (SELECT id FROM staff WHERE code = 'lm'), {{now}}, 'A',
       g.item_maintance_id, 1
FROM sample_regis_group g, staff s
WHERE g.sample_no = '73-00440' AND g.item_maintance_id = (SELECT id FROM item_maintance WHERE code = 'PES-0004') AND s.code = 'chm';
