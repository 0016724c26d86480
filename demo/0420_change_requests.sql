-- Demo data of the change-request window: a finished job received on the day the demo database is
-- made, analysed by the chemist (chm), whose lines stand at each point of a change request:
--   73/00420 (Siam Rice, MA shipment) sample 73-00420:
--     moisture             approved: free to be put up for change
--     carbendazim          finished: free to be put up for change
--     imidacloprid         "Changed Result": a new result and LOQ wait for the assistant GM
--     aflatoxin B1         approved again after a denied result request (tab "Not Approved")
--     chlorpyrifos         "Changed Method": a new method waits for the lab manager

INSERT INTO sample_regis (system_staff, system_date, regis_flag, batch_no, receive_date, receive_by, due_date, customer_id,
                          customer_id_cer, currency_id, flag_urgent, status, ma_sbs, packaging_detail, term_of_payment, reception_note)
SELECT rc.id, {{now}}, 'L', '73/00420', {{now}}, rc.id, {{now}}, c.id, c.id, 1, 'R', 'A', 'MA RICE SHIPMENT',
       'Sample is contained in plastic bag', '30 days', 'Vessel MV Chao Phraya Star, lot 2'
FROM staff rc, customer c
WHERE rc.code = 'rc' AND c.code = 'SRE';

INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, sample_description, customer_reference,
                                item_maintance_id, order_no, PirceGroupType, amount, status, sample_status, result, unit, mdl, loq,
                                result_date, commence_date, scope, from_edit_result, system_staff, system_date)
SELECT j.id, '73-00420', (SELECT id FROM sample WHERE code = 'RIC'), (SELECT id FROM commodity WHERE bkk_code = 'RIC'),
       'Thai white rice 5% broken, lot 2', 'PO 5240/2026', (SELECT id FROM item_maintance WHERE code = l.item), l.order_no, 'Y',
       l.amount, l.status, 'A', l.result, l.unit, l.mdl, l.loq, {{now}}, {{now}}, 'In Scope', l.edited, 1, {{now}}
FROM sample_regis j,
     (SELECT 'PHY-0001' AS item, 1 AS order_no, 300.00 AS amount, 'A' AS status, CAST('12.3' AS varchar(20)) AS result,
             CAST('%' AS varchar(20)) AS unit, CAST(NULL AS numeric(20,10)) AS mdl, CAST(NULL AS numeric(20,10)) AS loq,
             CAST(NULL AS char(1)) AS edited
      UNION ALL SELECT 'PES-0003', 2, 1500.00, 'F', '0.02', 'mg/kg', 0.005, 0.01, NULL
      UNION ALL SELECT 'PES-0004', 3, 1500.00, 'CR', '0.04', 'mg/kg', 0.005, 0.01, 'Y'
      UNION ALL SELECT 'PHY-0002', 4, 1800.00, 'A', '4.2', 'µg/kg', 0.1, 0.5, 'Y'
      UNION ALL SELECT 'PES-0001', 5, 1200.00, 'CM', 'Not Detected', 'mg/kg', 0.005, 0.01, 'Y') l
WHERE j.regis_flag = 'L' AND j.batch_no = '73/00420';

UPDATE sample_regis_group SET
  method_id = (SELECT i.method_id FROM item_maintance i WHERE i.id = sample_regis_group.item_maintance_id),
  analysts_staff = (SELECT id FROM staff WHERE code = 'chm'),
  first_chemist = (SELECT id FROM staff WHERE code = 'chm'),
  mdl_default = (SELECT i.mdl FROM item_maintance i WHERE i.id = sample_regis_group.item_maintance_id),
  loq_default = (SELECT i.loq FROM item_maintance i WHERE i.id = sample_regis_group.item_maintance_id),
  u_value_default = (SELECT i.u_value FROM item_maintance i WHERE i.id = sample_regis_group.item_maintance_id)
WHERE sample_no = '73-00420';
UPDATE sample_regis_group SET
  method_detail = (SELECT m.name FROM method m WHERE m.id = sample_regis_group.method_id),
  method_code = (SELECT m.code FROM method m WHERE m.id = sample_regis_group.method_id)
WHERE sample_no = '73-00420';

-- The waiting result request of imidacloprid and the denied one of aflatoxin B1.
INSERT INTO t_rull (system_staff, system_date, update_staff, update_date, new_result, new_unit, new_lod, new_loq, new_commence_date,
                    old_result, old_unit, old_lod, old_loq, old_commence_date, remark_staff, item_id, item_kind, new_status, old_status,
                    test_item_id, order_no, agm_approved_by, agm_approved_date, remark_agm)
SELECT s.id, {{now}}, s.id, {{now}}, r.new_result, g.unit, g.mdl, r.new_loq, g.commence_date, g.result, g.unit, g.mdl, g.loq,
       g.commence_date, r.note, g.id, 'g', r.state, 'A', g.item_maintance_id, 1,
       CASE WHEN r.state = 'NA' THEN (SELECT id FROM staff WHERE code = 'asstgm') END,
       CASE WHEN r.state = 'NA' THEN {{now}} END,
       CASE WHEN r.state = 'NA' THEN 'The raw data support the result as reported' END
FROM sample_regis_group g, staff s,
     (SELECT 'PES-0004' AS item, CAST('0.06' AS varchar(20)) AS new_result, 0.02 AS new_loq, 'WA' AS state,
             'Calibration standard was mislabelled; re-injected' AS note
      UNION ALL SELECT 'PHY-0002', '3.1', 0.5, 'NA', 'Recalculated with the corrected dilution factor') r
WHERE g.sample_no = '73-00420' AND g.item_maintance_id = (SELECT id FROM item_maintance WHERE code = r.item) AND s.code = 'chm';

-- The waiting method request of chlorpyrifos: the first other method of the catalogue.
INSERT INTO t_method (system_staff, system_date, update_staff, update_date, new_method, old_method, remark_staff, item_id, item_kind,
                      lm_status, old_status, test_item_id, order_no)
SELECT s.id, {{now}}, s.id, {{now}}, (SELECT min(m.id) FROM method m WHERE m.id <> g.method_id), g.method_id,
       'Analysed by the confirmatory method', g.id, 'g', 'WA', 'A', g.item_maintance_id, 1
FROM sample_regis_group g, staff s
WHERE g.sample_no = '73-00420' AND g.item_maintance_id = (SELECT id FROM item_maintance WHERE code = 'PES-0001') AND s.code = 'chm';
