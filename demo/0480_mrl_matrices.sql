-- An MRL matrix for rice to the USA whose members have no values yet (the values tab lists them
-- empty, ready to be filled), and the superseded fresh fruit matrix with one member.
INSERT INTO matrix_mrl (name, description, currency_id, country, status, half_mrl, system_staff, system_date) VALUES
  ('Rice', 'Tolerances for rice exported to the United States', 2, 'USA', 'A', 'Y', 1, {{now}});

INSERT INTO matrix_mrl_item_individual (matrix_mrl_id, item_id, system_staff, system_date)
SELECT m.id, i.id, 1, {{now}} FROM matrix_mrl m, item_maintance i
WHERE ((m.name = 'Rice' AND m.currency_id = 2) OR m.name = 'Fresh fruit') AND i.code IN ('PES-0003', 'PES-0004');

INSERT INTO matrix_mrl_item_group (matrix_mrl_id, group_item_id, item_id, system_staff, system_date)
SELECT m.id, gr.group_item_id, gr.item_id, 1, {{now}}
FROM matrix_mrl m, grouping gr, group_item_maintance g
WHERE m.name = 'Rice' AND m.currency_id = 2 AND g.id = gr.group_item_id AND g.code = 'LT-GRP0002';

INSERT INTO matrix_mrl_item_individual_values (matrix_mrl_id, item_id, mrl, hq_loq, unit, detected, apply_detection, apply_mrl, half_mrl, system_staff, system_date)
SELECT m.id, i.id, 0.1, 0.01, 'mg/kg', 1, 'Y', 'Y', NULL, 1, {{now}}
FROM matrix_mrl m, item_maintance i
WHERE m.name = 'Fresh fruit' AND i.code = 'PES-0003';
