-- A third accreditation body for the rice quality parameters, its marks, and the ISO scope
-- history: out of scope while the scope was extended, in scope again since.
INSERT INTO iso_master (iso_name, short_name, specify_mark, remarks, status, order_no) VALUES
  ('Rice Quality Proficiency Programme', 'RQPP', '^', 'Physical and moisture parameters of milled rice', 'Active', 3);

INSERT INTO iso_item (iso_master_id, item_maintance_id)
SELECT b.id, i.id FROM iso_master b, item_maintance i
WHERE b.short_name = 'RQPP' AND i.active = 'A' AND i.code LIKE 'PHY-%';

INSERT INTO iso_spoce (scope, create_date, staff_id)
SELECT 'Out Scope', {{now}}, s.id FROM staff s WHERE s.code = 'lm';
INSERT INTO iso_spoce (scope, create_date, staff_id)
SELECT 'In Scope', {{now}}, s.id FROM staff s WHERE s.code = 'lm';
