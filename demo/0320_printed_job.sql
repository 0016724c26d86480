-- Demo data of the print log: a finished job of Siam Rice Export whose sample 73-00953 was printed
-- as a Normal certificate twice (a reprint) and once With LOQ; its lines, its sample and the job
-- are finished, so the sample detail window shows the counters 2, 0, 1 and 0.

INSERT INTO sample_regis (system_staff, system_date, regis_flag, batch_no, receive_date, receive_by, due_date, customer_id,
                          customer_id_cer, currency_id, flag_urgent, status, cus_invoice_address, customer_address, ma_sbs,
                          customer_cert, packaging_detail, physical_check_by, term_of_payment)
SELECT rc.id, '2026-11-10 10:05:00.000', 'L', '73/00953', '2026-11-10 10:00:00.000', rc.id, '2026-11-17 00:00:00.000', c.id,
       c.id, 1, 'R', 'F', '88/12 Rama III Road, Bang Kho Laem, Bangkok 10120', '88/12 Rama III Road, Bang Kho Laem, Bangkok 10120',
       'N/A', c.name2, 'Sample is contained in plastic bag', rc.id, '30 days'
FROM staff rc, customer c
WHERE rc.code = 'rc' AND c.code = 'SRE';

INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, sample_description, customer_reference, lab_iden,
                                item_maintance_id, order_no, PirceGroupType, amount, status, sample_status, result, unit,
                                commence_date, result_date, analysts_staff, system_staff, system_date)
SELECT sr.id, '73-00953', (SELECT id FROM sample WHERE code = 'RIC'), (SELECT id FROM commodity WHERE bkk_code = 'RIC'),
       'Thai white rice 5% broken, crop 2026', 'PO 4398/2026', 'SRE-09-B', i.id, x.order_no, 'Y', x.amount, 'F', 'F', x.result, x.unit,
       '2026-11-11 00:00:00.000', '2026-11-13 15:20:00.000', (SELECT id FROM staff WHERE code = 'chm'), 1, '2026-11-10 10:05:00.000'
FROM sample_regis sr
JOIN (SELECT 'PHY-0001' AS code, 1 AS order_no, 300.00 AS amount, '13.1' AS result, '%' AS unit
      UNION ALL SELECT 'PHY-0002', 2, 1800.00, 'ND', 'µg/kg') x ON 1 = 1
JOIN item_maintance i ON i.code = x.code
WHERE sr.regis_flag = 'L' AND sr.batch_no = '73/00953';

INSERT INTO date_entry (sample_no, print_date) VALUES ('73-00953', '2026-11-18 10:40:00.000');

INSERT INTO sample_print_cer (sample_regis_id, sample_no, print_type, print_date, print_by) VALUES
  ((SELECT id FROM sample_regis WHERE regis_flag = 'L' AND batch_no = '73/00953'), '73-00953', 1, '2026-11-17 14:05:00.000',
   (SELECT id FROM staff WHERE code = 'cert')),
  ((SELECT id FROM sample_regis WHERE regis_flag = 'L' AND batch_no = '73/00953'), '73-00953', 3, '2026-11-17 14:12:00.000',
   (SELECT id FROM staff WHERE code = 'cert')),
  ((SELECT id FROM sample_regis WHERE regis_flag = 'L' AND batch_no = '73/00953'), '73-00953', 1, '2026-11-18 10:40:00.000',
   (SELECT id FROM staff WHERE code = 'certm'));
