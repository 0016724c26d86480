-- Sample matrices of the price lists, one retired; the cereal matrix carries the pesticide items.
INSERT INTO matrix (code, name, description, remark, status, system_staff, system_date) VALUES
  ('CER', 'Cereals', 'Rice, wheat and other grains', '', 'A', 1, {{now}}),
  ('FRV', 'Fruit and vegetables', 'Fresh produce, high water content', '', 'A', 1, {{now}}),
  ('SPI', 'Spices and herbs', 'Dried spices, herbs and tea', '', 'A', 1, {{now}}),
  ('OIL', 'Oils and fats', 'Vegetable oils', 'no longer priced separately', 'N', 1, {{now}});

INSERT INTO matrix_item_individual (matrix_id, item_id, system_staff, system_date)
SELECT m.id, i.id, 1, {{now}} FROM matrix m, item_maintance i
WHERE m.code = 'CER' AND i.code IN ('PES-0001', 'PES-0002');
