-- Numbers booked ahead by the receptionist and customer service for this fiscal year: batch numbers
-- of both series, sample IDs for a booked batch and a group of sample IDs booked without a batch.

INSERT INTO booking (system_date, staff_id, batch_no, sample_no, type, status, group_no) VALUES
  ({{now}}, (SELECT id FROM staff WHERE code = 'rc'), '{{year_code}}/00001', NULL, 'L', 'P', NULL),
  ({{now}}, (SELECT id FROM staff WHERE code = 'rc'), '{{year_code}}/00002', NULL, 'L', 'P', NULL),
  ({{now}}, (SELECT id FROM staff WHERE code = 'cs'), '{{year_code}}/00003', NULL, 'L', 'P', NULL),
  ({{now}}, (SELECT id FROM staff WHERE code = 'rc'), '{{year_code}}/00001', NULL, 'I', 'P', NULL),
  ({{now}}, (SELECT id FROM staff WHERE code = 'rc'), '{{year_code}}/00001', '{{year_code}}-00001', 'L', 'P', NULL),
  ({{now}}, (SELECT id FROM staff WHERE code = 'rc'), '{{year_code}}/00001', '{{year_code}}-00002', 'L', 'P', NULL),
  ({{now}}, (SELECT id FROM staff WHERE code = 'rc'), NULL, '{{year_code}}-00003', 'L', 'P', 1),
  ({{now}}, (SELECT id FROM staff WHERE code = 'rc'), NULL, '{{year_code}}-00004', 'L', 'P', 1);
