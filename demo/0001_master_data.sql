-- Demo data of the embedded default database: master data for the whole road of a job, from
-- registration through analysis and approval to the certificate, and one member of staff for every
-- role. Rows refer to each other by code; passwords are set by the program when it loads this file.

-- ---------------------------------------------------------------- organisation

INSERT INTO section (code, name) VALUES
  ('REC', 'Sample Reception'),
  ('CSV', 'Customer Service'),
  ('CHE', 'Chemistry'),
  ('PES', 'Pesticide Residues'),
  ('MIC', 'Microbiology'),
  ('QA', 'Quality Assurance'),
  ('CER', 'Certificate'),
  ('MGT', 'Laboratory Management'),
  ('IT', 'System Support');

INSERT INTO staff (code, name, positions, section_id, active, group_staff, team_leader, section_manager, lab_manager, japan_manager, iso_authorize) VALUES
  ('rc', 'Nattaya Srisuk', 'Reception Officer', (SELECT id FROM section WHERE code = 'REC'), 'A', 'RC', 'N', 'N', 'N', 'N', 'N'),
  ('cs', 'Pranee Wongsa', 'Customer Service Officer', (SELECT id FROM section WHERE code = 'CSV'), 'A', 'CS', 'N', 'N', 'N', 'N', 'N'),
  ('lm', 'Anan Chaiyaporn', 'Laboratory Manager', (SELECT id FROM section WHERE code = 'MGT'), 'A', 'LM', 'N', 'N', 'Y', 'N', 'Y'),
  ('astlm', 'Kanya Thongdee', 'Assistant Laboratory Manager', (SELECT id FROM section WHERE code = 'MGT'), 'A', 'AstLM', 'N', 'N', 'N', 'N', 'Y'),
  ('sm', 'Somsak Prasert', 'Chemistry Section Manager', (SELECT id FROM section WHERE code = 'CHE'), 'A', 'SM', 'Y', 'Y', 'N', 'N', 'Y'),
  ('tl', 'Wichai Boonmee', 'Team Leader', (SELECT id FROM section WHERE code = 'CHE'), 'A', 'TL', 'Y', 'N', 'N', 'N', 'N'),
  ('chm', 'Malee Suksawat', 'Chemist', (SELECT id FROM section WHERE code = 'CHE'), 'A', 'Chm', 'N', 'N', 'N', 'N', 'N'),
  ('qc', 'Ratana Kaewkla', 'Quality Control Officer', (SELECT id FROM section WHERE code = 'QA'), 'A', 'Q&C', 'N', 'N', 'N', 'N', 'N'),
  ('asstgm', 'Hiroshi Tanabe', 'Assistant General Manager', (SELECT id FROM section WHERE code = 'MGT'), 'A', 'AsstGM', 'N', 'N', 'N', 'Y', 'Y'),
  ('cert', 'Suda Chanthra', 'Certificate Officer', (SELECT id FROM section WHERE code = 'CER'), 'A', 'Cert', 'N', 'N', 'N', 'N', 'N'),
  ('certm', 'Porntip Saelim', 'Certificate Manager', (SELECT id FROM section WHERE code = 'CER'), 'A', 'CertM', 'N', 'N', 'N', 'N', 'N'),
  ('ssd', 'Krit Phongsri', 'System Support', (SELECT id FROM section WHERE code = 'IT'), 'A', 'SSD', 'N', 'N', 'N', 'N', 'N'),
  ('chm2', 'Jirapa Inthong', 'Microbiologist', (SELECT id FROM section WHERE code = 'MIC'), 'N', 'Chm', 'N', 'N', 'N', 'N', 'N');

-- The chemistry section manager also looks after pesticide residues.
INSERT INTO backup_section (sm_id, section_id, active, system_staff, system_date) VALUES
  ((SELECT id FROM staff WHERE code = 'sm'), (SELECT id FROM section WHERE code = 'PES'), 'Y', 1, {{now}});

-- ---------------------------------------------------------------- places and money

INSERT INTO country (code, name) VALUES
  ('TH', 'Thailand'),
  ('JP', 'Japan'),
  ('SG', 'Singapore'),
  ('DE', 'Germany');

INSERT INTO city (code, name, country_id) VALUES
  ('BKK', 'Bangkok', (SELECT id FROM country WHERE code = 'TH')),
  ('CNX', 'Chiang Mai', (SELECT id FROM country WHERE code = 'TH')),
  ('TYO', 'Tokyo', (SELECT id FROM country WHERE code = 'JP')),
  ('SIN', 'Singapore', (SELECT id FROM country WHERE code = 'SG')),
  ('HAM', 'Hamburg', (SELECT id FROM country WHERE code = 'DE'));

UPDATE currency SET ex_rate = 33.5000 WHERE id = 2;

INSERT INTO currency (code, name, ex_rate, country, active) VALUES
  ('JPY', 'YEN', 0.2350, 'JAPAN', 'A'),
  ('EUR', 'EURO', 36.8000, 'EUROPEAN UNION', 'A'),
  ('SGD', 'SINGAPORE DOLLAR', 25.1000, 'SINGAPORE', 'N');

INSERT INTO holiday (holiday, holiday_desc, system_staff, system_date) VALUES
  ('2026-01-01', 'New Year''s Day', 1, {{now}}),
  ('2026-04-06', 'Chakri Memorial Day', 1, {{now}}),
  ('2026-04-13', 'Songkran Festival', 1, {{now}}),
  ('2026-04-14', 'Songkran Festival', 1, {{now}}),
  ('2026-04-15', 'Songkran Festival', 1, {{now}}),
  ('2026-05-01', 'Labour Day', 1, {{now}}),
  ('2026-12-05', 'National Day', 1, {{now}}),
  ('2026-12-31', 'New Year''s Eve', 1, {{now}}),
  ('2027-01-01', 'New Year''s Day', 1, {{now}}),
  ('2027-04-13', 'Songkran Festival', 1, {{now}});

-- ---------------------------------------------------------------- customers

INSERT INTO customer (code, name, name2, contact_name, address, address2, tel, fax, email, post_code, city_id, country_id, currency_id, active, special_discount, system_staff, system_date, update_staff, update_date) VALUES
  ('SRE', 'Siam Rice Export Co., Ltd.', 'บริษัท สยามไรซ์ เอ็กซ์ปอร์ต จำกัด', 'Ms. Orawan Petchara',
   '88/12 Rama III Road
Bang Kho Laem, Bangkok 10120', '', '+66 2 291 4400', '+66 2 291 4401', 'qa@siamrice.example', '10120',
   (SELECT id FROM city WHERE code = 'BKK'), (SELECT id FROM country WHERE code = 'TH'), 1, 'A', 5.00, 1, {{now}}, 1, {{now}}),
  ('KHM', 'ห้างหุ้นส่วนจำกัด ข้าวหอมมะลิทุ่งกุลา', 'Thung Kula Jasmine Rice Ltd., Part.', 'คุณสมชาย ใจดี',
   '45 หมู่ 3 ถนนเชียงใหม่-ลำปาง
อำเภอเมือง เชียงใหม่ 50000', '', '+66 53 212 345', '', 'somchai@thungkula.example', '50000',
   (SELECT id FROM city WHERE code = 'CNX'), (SELECT id FROM country WHERE code = 'TH'), 1, 'A', NULL, 1, {{now}}, 1, {{now}}),
  ('TFT', 'Tokyo Food Trading K.K.', '', 'Mr. Kenji Sato',
   '2-3-1 Nihonbashi, Chuo-ku
Tokyo 103-0027', '', '+81 3 5201 1100', '', 'import@tft.example', '103-0027',
   (SELECT id FROM city WHERE code = 'TYO'), (SELECT id FROM country WHERE code = 'JP'), (SELECT id FROM currency WHERE code = 'JPY'), 'A', NULL, 1, {{now}}, 1, {{now}}),
  ('HFI', 'Hanse Fruit Import GmbH', '', 'Ms. Anna Keller',
   'Grosse Elbstrasse 145
22767 Hamburg', '', '+49 40 3861 200', '', 'lab@hanse-fruit.example', '22767',
   (SELECT id FROM city WHERE code = 'HAM'), (SELECT id FROM country WHERE code = 'DE'), (SELECT id FROM currency WHERE code = 'EUR'), 'A', 2.50, 1, {{now}}, 1, {{now}}),
  ('LCI', 'Lion City Imports Pte. Ltd.', '', 'Mr. Daniel Tan',
   '10 Pasir Panjang Road
Singapore 117438', '', '+65 6271 0000', '', '', '117438',
   (SELECT id FROM city WHERE code = 'SIN'), (SELECT id FROM country WHERE code = 'SG'), 2, 'N', NULL, 1, {{now}}, 1, {{now}});

-- ---------------------------------------------------------------- laboratory master data

INSERT INTO unit (code, name, remarks) VALUES
  ('MGKG', 'mg/kg', ''),
  ('UGKG', 'µg/kg', ''),
  ('PCT', '%', 'mass fraction'),
  ('PPM', 'ppm', ''),
  ('CFUG', 'CFU/g', 'colony-forming units per gram'),
  ('MPNG', 'MPN/g', 'most probable number per gram'),
  ('P25G', '/25 g', 'presence or absence in 25 g');

INSERT INTO commodity (bkk_code, jp_code, name, active, remarks, unit_id, expiration_date) VALUES
  ('RIC', 'JR01', 'Rice', 'A', NULL, (SELECT id FROM unit WHERE code = 'MGKG'), NULL),
  ('DUR', NULL, 'Durian', 'A', NULL, (SELECT id FROM unit WHERE code = 'MGKG'), NULL),
  ('CHI', 'JC02', 'Chilli', 'A', NULL, (SELECT id FROM unit WHERE code = 'MGKG'), NULL),
  ('SHR', NULL, 'Frozen shrimp', 'A', NULL, (SELECT id FROM unit WHERE code = 'CFUG'), NULL),
  ('TEA', NULL, 'Tea', 'A', NULL, (SELECT id FROM unit WHERE code = 'MGKG'), NULL),
  ('MAN', NULL, 'Mango', 'A', 'export programme ended', (SELECT id FROM unit WHERE code = 'MGKG'), '2020-12-31'),
  ('CAS', NULL, 'Cassava chips', 'N', 'no longer tested', NULL, NULL);

INSERT INTO instrument (code, name, entry_date, life_time, staff_id, specified) VALUES
  ('GCMS', 'Gas chromatograph with tandem mass spectrometer', '2019-03-01', 10, 1, 'Pesticide residues, GC-amenable'),
  ('LCMS', 'Liquid chromatograph with tandem mass spectrometer', '2020-07-15', 10, 1, 'Pesticide residues, mycotoxins'),
  ('ICP', 'ICP optical emission spectrometer', '2018-01-10', 12, 1, 'Heavy metals'),
  ('OVEN', 'Drying oven', '2015-05-20', 15, 1, 'Moisture'),
  ('INC', 'Incubator 37 C', '2016-09-01', 12, 1, 'Microbiology');

INSERT INTO sample (code, name, description, active, commodity_id, instrument_id) VALUES
  ('RIC', 'Milled rice', 'Milled white or jasmine rice', 'A', (SELECT id FROM commodity WHERE bkk_code = 'RIC'), NULL),
  ('FRT', 'Fresh fruit', 'Whole fresh fruit', 'A', (SELECT id FROM commodity WHERE bkk_code = 'DUR'), NULL),
  ('SPC', 'Dried spice', 'Dried chilli and other spices', 'A', (SELECT id FROM commodity WHERE bkk_code = 'CHI'), NULL),
  ('SFD', 'Frozen seafood', 'Frozen shrimp and fish', 'A', (SELECT id FROM commodity WHERE bkk_code = 'SHR'), NULL),
  ('TEA', 'Dried tea leaves', NULL, 'A', (SELECT id FROM commodity WHERE bkk_code = 'TEA'), NULL),
  ('OLD', 'Cassava chips', NULL, 'N', 0, NULL);

INSERT INTO container (code, container_type, remarks) VALUES
  ('PB', 'Plastic bag', NULL),
  ('GJ', 'Glass jar', NULL),
  ('FB', 'Foam box with ice packs', 'frozen samples'),
  ('PAP', 'Paper bag', NULL);

INSERT INTO method (code, name, short_name, detail, active, instrument_id, denote) VALUES
  ('PES-GC01', 'Multi-residue pesticides by GC-MS/MS', 'Pesticides GC', 'In-house method based on QuEChERS extraction', 'A', (SELECT id FROM instrument WHERE code = 'GCMS'), NULL),
  ('PES-LC01', 'Multi-residue pesticides by LC-MS/MS', 'Pesticides LC', 'In-house method based on QuEChERS extraction', 'A', (SELECT id FROM instrument WHERE code = 'LCMS'), NULL),
  ('AFL-LC01', 'Aflatoxins by LC-MS/MS', 'Aflatoxins', NULL, 'A', (SELECT id FROM instrument WHERE code = 'LCMS'), NULL),
  ('MET-ICP01', 'Heavy metals by ICP-OES after microwave digestion', 'Heavy metals', NULL, 'A', (SELECT id FROM instrument WHERE code = 'ICP'), NULL),
  ('MOI-01', 'Moisture by oven drying at 105 C', 'Moisture', NULL, 'A', (SELECT id FROM instrument WHERE code = 'OVEN'), NULL),
  ('MIC-01', 'Total plate count', 'TPC', NULL, 'A', (SELECT id FROM instrument WHERE code = 'INC'), NULL),
  ('MIC-02', 'Detection of Salmonella spp.', 'Salmonella', NULL, 'A', (SELECT id FROM instrument WHERE code = 'INC'), 'Result reported as detected or not detected in 25 g'),
  ('ADM-01', 'Sample preparation', 'Preparation', NULL, 'A', NULL, NULL),
  ('PES-GC00', 'Organochlorine pesticides by GC-ECD', 'OC pesticides', 'Replaced by PES-GC01', 'N', NULL, NULL);

INSERT INTO SDMS_Type (type, sub_type_code, sub_type_desc, status) VALUES
  ('NM', 'CHROM', 'Chromatogram', 'A'),
  ('NM', 'RAW', 'Raw data sheet', 'A'),
  ('QC', 'SPIKE', 'Spike recovery', 'A'),
  ('QC', 'BLANK', 'Reagent blank', 'A');

-- The team of the chemistry team leader and the methods it is responsible for.
INSERT INTO team_leader (leader_id, sdms, system_staff, system_date, update_staff, update_date) VALUES
  ((SELECT id FROM staff WHERE code = 'tl'), 'N', 1, {{now}}, 1, {{now}});

INSERT INTO team_method (team_id, team_leader_id, method_id, system_staff, system_date)
SELECT t.id, t.leader_id, m.id, 1, {{now}}
FROM team_leader t, method m
WHERE t.leader_id = (SELECT id FROM staff WHERE code = 'tl')
  AND m.code IN ('PES-GC01', 'PES-LC01', 'AFL-LC01', 'MET-ICP01', 'MOI-01');

-- ---------------------------------------------------------------- analysis catalogue

INSERT INTO item_type (code, name) VALUES
  ('PES', 'Pesticide residues'),
  ('MET', 'Heavy metals'),
  ('MIC', 'Microbiology'),
  ('PHY', 'Physical and chemical');

INSERT INTO item_result (code, name) VALUES
  ('ND', 'Not detected'),
  ('DET', 'Detected'),
  ('NEG', 'Negative'),
  ('POS', 'Positive');

INSERT INTO item_maintance (code, name, description, mdl, loq, u_value, mdlunit, loqunit, u_valueunit, price, method_id, unit_id, staff_id, item_type_id, active, flag_group, item_visible, font_style, system_staff, system_date) VALUES
  ('PES-0001', 'Chlorpyrifos', 'Organophosphate insecticide', 0.005, 0.01, 0.002, 'mg/kg', 'mg/kg', 'mg/kg', 1200.00,
   (SELECT id FROM method WHERE code = 'PES-GC01'), (SELECT id FROM unit WHERE code = 'MGKG'), (SELECT id FROM staff WHERE code = 'chm'), (SELECT id FROM item_type WHERE code = 'PES'), 'A', 'Y', 'Y', 0, 1, {{now}}),
  ('PES-0002', 'Cypermethrin', 'Pyrethroid insecticide', 0.005, 0.01, 0.002, 'mg/kg', 'mg/kg', 'mg/kg', 1200.00,
   (SELECT id FROM method WHERE code = 'PES-GC01'), (SELECT id FROM unit WHERE code = 'MGKG'), (SELECT id FROM staff WHERE code = 'chm'), (SELECT id FROM item_type WHERE code = 'PES'), 'A', 'Y', 'Y', 0, 1, {{now}}),
  ('PES-0003', 'Carbendazim', 'Benzimidazole fungicide', 0.005, 0.01, 0.002, 'mg/kg', 'mg/kg', 'mg/kg', 1500.00,
   (SELECT id FROM method WHERE code = 'PES-LC01'), (SELECT id FROM unit WHERE code = 'MGKG'), (SELECT id FROM staff WHERE code = 'chm'), (SELECT id FROM item_type WHERE code = 'PES'), 'A', 'Y', 'Y', 0, 1, {{now}}),
  ('PES-0004', 'Imidacloprid', 'Neonicotinoid insecticide', 0.005, 0.01, 0.002, 'mg/kg', 'mg/kg', 'mg/kg', 1500.00,
   (SELECT id FROM method WHERE code = 'PES-LC01'), (SELECT id FROM unit WHERE code = 'MGKG'), (SELECT id FROM staff WHERE code = 'chm'), (SELECT id FROM item_type WHERE code = 'PES'), 'A', 'Y', 'Y', 0, 1, {{now}}),
  ('MET-0001', 'Lead (Pb)', NULL, 0.01, 0.02, 0.005, 'mg/kg', 'mg/kg', 'mg/kg', 800.00,
   (SELECT id FROM method WHERE code = 'MET-ICP01'), (SELECT id FROM unit WHERE code = 'MGKG'), (SELECT id FROM staff WHERE code = 'chm'), (SELECT id FROM item_type WHERE code = 'MET'), 'A', 'Y', 'Y', 0, 1, {{now}}),
  ('MET-0002', 'Cadmium (Cd)', NULL, 0.01, 0.02, 0.005, 'mg/kg', 'mg/kg', 'mg/kg', 800.00,
   (SELECT id FROM method WHERE code = 'MET-ICP01'), (SELECT id FROM unit WHERE code = 'MGKG'), (SELECT id FROM staff WHERE code = 'chm'), (SELECT id FROM item_type WHERE code = 'MET'), 'A', 'Y', 'Y', 0, 1, {{now}}),
  ('MET-0003', 'Arsenic (As)', NULL, 0.01, 0.02, 0.005, 'mg/kg', 'mg/kg', 'mg/kg', 900.00,
   (SELECT id FROM method WHERE code = 'MET-ICP01'), (SELECT id FROM unit WHERE code = 'MGKG'), (SELECT id FROM staff WHERE code = 'chm'), (SELECT id FROM item_type WHERE code = 'MET'), 'A', 'Y', 'Y', 0, 1, {{now}}),
  ('PHY-0001', 'Moisture', NULL, NULL, NULL, 0.1, NULL, NULL, '%', 300.00,
   (SELECT id FROM method WHERE code = 'MOI-01'), (SELECT id FROM unit WHERE code = 'PCT'), (SELECT id FROM staff WHERE code = 'chm'), (SELECT id FROM item_type WHERE code = 'PHY'), 'A', 'N', 'Y', 0, 1, {{now}}),
  ('PHY-0002', 'Aflatoxin B1', 'Mycotoxin', 0.1, 0.5, 0.05, 'µg/kg', 'µg/kg', 'µg/kg', 1800.00,
   (SELECT id FROM method WHERE code = 'AFL-LC01'), (SELECT id FROM unit WHERE code = 'UGKG'), (SELECT id FROM staff WHERE code = 'chm'), (SELECT id FROM item_type WHERE code = 'PHY'), 'A', 'N', 'Y', 0, 1, {{now}}),
  ('MIC-0001', 'Total plate count', NULL, 10, NULL, NULL, 'CFU/g', NULL, NULL, 500.00,
   (SELECT id FROM method WHERE code = 'MIC-01'), (SELECT id FROM unit WHERE code = 'CFUG'), (SELECT id FROM staff WHERE code = 'chm'), (SELECT id FROM item_type WHERE code = 'MIC'), 'A', 'Y', 'Y', 0, 1, {{now}}),
  ('MIC-0002', 'Salmonella spp.', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 700.00,
   (SELECT id FROM method WHERE code = 'MIC-02'), (SELECT id FROM unit WHERE code = 'P25G'), (SELECT id FROM staff WHERE code = 'chm'), (SELECT id FROM item_type WHERE code = 'MIC'), 'A', 'Y', 'Y', 0, 1, {{now}}),
  ('SRV-0001', 'Sample preparation fee', 'Approved automatically at the assignment approval', NULL, NULL, NULL, NULL, NULL, NULL, 200.00,
   (SELECT id FROM method WHERE code = 'ADM-01'), NULL, (SELECT id FROM staff WHERE code = 'chm'), 23, 'A', 'N', 'N', 0, 1, {{now}}),
  ('PES-0005', 'DDT (total)', 'No longer offered', 0.01, 0.02, NULL, 'mg/kg', 'mg/kg', NULL, 1000.00,
   (SELECT id FROM method WHERE code = 'PES-GC00'), (SELECT id FROM unit WHERE code = 'MGKG'), (SELECT id FROM staff WHERE code = 'chm'), (SELECT id FROM item_type WHERE code = 'PES'), 'N', 'N', 'Y', 0, 1, {{now}});

INSERT INTO group_item_maintance (code, name, description, price, method_id, staff_id, unit_id, sample_id, commodity_id, item_type_id, group_category_id, active, group_visible, group_method_visible, price_visible, system_staff, system_date) VALUES
  ('LT-GRP0001', 'Pesticide screen GC', 'Chlorpyrifos and cypermethrin', 2000.00,
   (SELECT id FROM method WHERE code = 'PES-GC01'), (SELECT id FROM staff WHERE code = 'chm'), (SELECT id FROM unit WHERE code = 'MGKG'), NULL, NULL,
   (SELECT id FROM item_type WHERE name = 'Grouping'), (SELECT id FROM item_type WHERE code = 'PES'), 'A', 'Y', 'Y', 'Y', 1, {{now}}),
  ('LT-GRP0002', 'Heavy metals', 'Lead, cadmium and arsenic', 2200.00,
   (SELECT id FROM method WHERE code = 'MET-ICP01'), (SELECT id FROM staff WHERE code = 'chm'), (SELECT id FROM unit WHERE code = 'MGKG'), NULL, NULL,
   (SELECT id FROM item_type WHERE name = 'Grouping'), (SELECT id FROM item_type WHERE code = 'MET'), 'A', 'Y', 'N', 'N', 1, {{now}}),
  ('LT-GRP0003', 'Microbiology basic', 'Total plate count and Salmonella', 1100.00,
   (SELECT id FROM method WHERE code = 'MIC-01'), (SELECT id FROM staff WHERE code = 'chm'), NULL, (SELECT id FROM sample WHERE code = 'SFD'), (SELECT id FROM commodity WHERE bkk_code = 'SHR'),
   (SELECT id FROM item_type WHERE name = 'Grouping'), (SELECT id FROM item_type WHERE code = 'MIC'), 'A', 'Y', 'Y', NULL, 1, {{now}});

INSERT INTO grouping (group_item_id, item_id)
SELECT g.id, i.id FROM group_item_maintance g, item_maintance i
WHERE (g.code = 'LT-GRP0001' AND i.code IN ('PES-0001', 'PES-0002'))
   OR (g.code = 'LT-GRP0002' AND i.code IN ('MET-0001', 'MET-0002', 'MET-0003'))
   OR (g.code = 'LT-GRP0003' AND i.code IN ('MIC-0001', 'MIC-0002'));

-- ---------------------------------------------------------------- MRL matrices

INSERT INTO matrix_mrl (name, description, currency_id, country, status, half_mrl, system_staff, system_date) VALUES
  ('Rice', 'Maximum residue limits for rice exported to the European Union', (SELECT id FROM currency WHERE code = 'EUR'), 'EUROPEAN UNION', 'A', 'N', 1, {{now}}),
  ('Rice', 'Maximum residue limits for rice exported to Japan', (SELECT id FROM currency WHERE code = 'JPY'), 'JAPAN', 'A', 'N', 1, {{now}}),
  ('Fresh fruit', 'Superseded limits for fresh fruit', (SELECT id FROM currency WHERE code = 'EUR'), 'EUROPEAN UNION', 'N', 'Y', 1, {{now}});

INSERT INTO matrix_mrl_item_individual (matrix_mrl_id, item_id, system_staff, system_date)
SELECT m.id, i.id, 1, {{now}} FROM matrix_mrl m, item_maintance i
WHERE m.name = 'Rice' AND i.code IN ('PES-0003', 'PES-0004', 'PHY-0002');

INSERT INTO matrix_mrl_item_individual_values (matrix_mrl_id, item_id, mrl, hq_loq, unit, detected, apply_detection, apply_mrl, half_mrl, system_staff, system_date)
SELECT m.id, i.id,
       CASE i.code WHEN 'PES-0003' THEN 0.01 WHEN 'PES-0004' THEN 1.5 ELSE 2.0 END,
       CASE i.code WHEN 'PHY-0002' THEN 0.5 ELSE 0.01 END,
       CASE i.code WHEN 'PHY-0002' THEN 'µg/kg' ELSE 'mg/kg' END,
       0, 'Y', 'Y', 'N', 1, {{now}}
FROM matrix_mrl m, item_maintance i, currency c
WHERE m.name = 'Rice' AND c.id = m.currency_id AND c.code = 'EUR' AND i.code IN ('PES-0003', 'PES-0004', 'PHY-0002');

INSERT INTO matrix_mrl_item_individual_values (matrix_mrl_id, item_id, mrl, hq_loq, unit, detected, apply_detection, apply_mrl, half_mrl, system_staff, system_date)
SELECT m.id, i.id,
       CASE i.code WHEN 'PES-0003' THEN 0.05 WHEN 'PES-0004' THEN 1.0 ELSE 10.0 END,
       CASE i.code WHEN 'PHY-0002' THEN 0.5 ELSE 0.01 END,
       CASE i.code WHEN 'PHY-0002' THEN 'µg/kg' ELSE 'mg/kg' END,
       2, 'N', 'Y', 'N', 1, {{now}}
FROM matrix_mrl m, item_maintance i, currency c
WHERE m.name = 'Rice' AND c.id = m.currency_id AND c.code = 'JPY' AND i.code IN ('PES-0003', 'PES-0004', 'PHY-0002');

INSERT INTO matrix_mrl_item_group (matrix_mrl_id, group_item_id, item_id, system_staff, system_date)
SELECT m.id, gr.group_item_id, gr.item_id, 1, {{now}}
FROM matrix_mrl m, grouping gr, group_item_maintance g
WHERE m.name = 'Rice' AND g.id = gr.group_item_id AND g.code IN ('LT-GRP0001', 'LT-GRP0002');

INSERT INTO matrix_mrl_item_group_values (matrix_mrl_id, group_item_id, item_id, mrl, hq_loq, unit, detected, apply_detection, apply_mrl, half_mrl, system_staff, system_date)
SELECT mg.matrix_mrl_id, mg.group_item_id, mg.item_id,
       CASE i.code WHEN 'PES-0001' THEN 0.01 WHEN 'PES-0002' THEN 2.0 WHEN 'MET-0001' THEN 0.2 WHEN 'MET-0002' THEN 0.4 ELSE 0.15 END,
       0.01, 'mg/kg', 0, 'Y', 'Y', 'N', 1, {{now}}
FROM matrix_mrl_item_group mg, item_maintance i
WHERE i.id = mg.item_id;

-- ---------------------------------------------------------------- accreditation marks

INSERT INTO iso_master (iso_name, short_name, specify_mark, remarks, status, order_no) VALUES
  ('Bureau of Laboratory Accreditation', 'BLAC', '*', 'Testing laboratory accreditation', 'Active', 1),
  ('Food Testing Accreditation Council', 'FTAC', '#', NULL, 'Active', 2),
  ('Former Regional Scheme', 'FRSC', '+', 'Withdrawn', 'Inactive', 0);

INSERT INTO iso_item (iso_master_id, item_maintance_id)
SELECT b.id, i.id FROM iso_master b, item_maintance i
WHERE (b.short_name = 'BLAC' AND i.code IN ('PES-0001', 'PES-0002', 'PES-0003', 'MET-0001', 'MET-0002', 'MIC-0001'))
   OR (b.short_name = 'FTAC' AND i.code IN ('PES-0001', 'MIC-0002'));
