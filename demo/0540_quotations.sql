-- Three quotations of customer service: a full pesticide screen with moisture for an export lot,
-- part of the heavy-metals group with aflatoxin, and a microbiology check with its preparation fee.
INSERT INTO quotation (qt_no, qt_date, customer_id, name, address, attn, tel, fax, mobile, sample_detail, sample_qty, sample_pax,
                       period_analysis, validity, remarks, qt_staff_id, lab_staff, status, discount, vat, print_mdl,
                       system_staff, system_date, update_staff, update_date) VALUES
  ('72/00001', '2025-06-12', (SELECT id FROM customer WHERE code = 'SRE'), 'Siam Rice Export Co., Ltd.',
   '88/12 Rama III Road Bang Kho Laem, Bangkok 10120', 'Ms. Orawan Petchara', '+66 2 291 4400', '+66 2 291 4401', '',
   'Thai jasmine rice, export lots to the EU', '300-500 g.', 3, '7-10 days ', '30 days', 'Samples delivered by the customer',
   (SELECT id FROM staff WHERE code = 'cs'), (SELECT id FROM staff WHERE code = 'sm'), 'N', 5, 7, 'N',
   (SELECT id FROM staff WHERE code = 'cs'), {{now}}, (SELECT id FROM staff WHERE code = 'cs'), {{now}}),
  ('72/00002', '2025-09-03', (SELECT id FROM customer WHERE code = 'KHM'), 'Thung Kula Jasmine Rice Ltd., Part.',
   '45 Moo 3 Chiang Mai-Lampang Road, Chiang Mai 50000', 'Khun Somchai Jaidee', '+66 53 212 345', '', '',
   'Hom mali paddy, harvest 2025', '1 kg', 2, '7-10 days ', '60 days', '',
   (SELECT id FROM staff WHERE code = 'cs'), (SELECT id FROM staff WHERE code = 'lm'), 'N', 0, 7, 'Y',
   (SELECT id FROM staff WHERE code = 'cs'), {{now}}, (SELECT id FROM staff WHERE code = 'cs'), {{now}}),
  ('73/00001', '2026-05-20', (SELECT id FROM customer WHERE code = 'SRE'), 'Siam Rice Export Co., Ltd.',
   '88/12 Rama III Road Bang Kho Laem, Bangkok 10120', 'Ms. Orawan Petchara', '+66 2 291 4400', '+66 2 291 4401', '',
   'Parboiled rice, retail packs', '300-500 g.', 1, '5 days', '30 days', '',
   (SELECT id FROM staff WHERE code = 'cs'), (SELECT id FROM staff WHERE code = 'sm'), 'N', NULL, 7, 'N',
   (SELECT id FROM staff WHERE code = 'cs'), {{now}}, (SELECT id FROM staff WHERE code = 'cs'), {{now}});

-- Group lines are one row per member, each with the group's charged amount and price type.
INSERT INTO quotation_detail (quotation_id, group_item_maintance_id, item_maintance_id, method_detail, amount, pircegrouptype)
SELECT q.id, g.id, i.id, m.name, g.price, 'Y'
FROM quotation q, group_item_maintance g, grouping gr, item_maintance i, method m
WHERE gr.group_item_id = g.id AND i.id = gr.item_id AND m.id = i.method_id
  AND ((q.qt_no = '72/00001' AND g.code = 'LT-GRP0001') OR (q.qt_no = '73/00001' AND g.code = 'LT-GRP0003'));

INSERT INTO quotation_detail (quotation_id, group_item_maintance_id, item_maintance_id, method_detail, amount, pircegrouptype)
SELECT q.id, g.id, i.id, m.name, 1600, 'N'
FROM quotation q, group_item_maintance g, item_maintance i, method m
WHERE q.qt_no = '72/00002' AND g.code = 'LT-GRP0002' AND i.code IN ('MET-0001', 'MET-0002') AND m.id = i.method_id;

INSERT INTO quotation_detail (quotation_id, group_item_maintance_id, item_maintance_id, method_detail, amount, pircegrouptype)
SELECT q.id, NULL, i.id, m.name, i.price, 'Y'
FROM quotation q, item_maintance i, method m
WHERE m.id = i.method_id
  AND ((q.qt_no = '72/00001' AND i.code = 'PHY-0001') OR (q.qt_no = '72/00002' AND i.code = 'PHY-0002')
       OR (q.qt_no = '73/00001' AND i.code = 'SRV-0001'));
