-- Sample matrices for the price list by matrix, with the tests each is offered: jasmine rice for
-- export (pesticides and heavy metals), parboiled rice (moisture, aflatoxin and microbiology). A
-- matrix that the master data already holds under the same name or code is left as it is.
INSERT INTO matrix (code, name, description, status, system_staff, system_date)
SELECT v.code, v.name, v.description, 'A', 1, {{now}}
FROM (SELECT 'JR-EXP' AS code, 'Jasmine rice, export' AS name, 'Milled jasmine rice for export lots' AS description
      UNION ALL SELECT 'PB-RICE', 'Parboiled rice', 'Parboiled rice, retail and bulk') v
WHERE NOT EXISTS (SELECT 1 FROM matrix m WHERE m.code = v.code OR lower(m.name) = lower(v.name));

INSERT INTO matrix_item_individual (matrix_id, item_id, system_staff, system_date)
SELECT m.id, i.id, 1, {{now}}
FROM matrix m, item_maintance i
WHERE (m.code = 'JR-EXP' AND i.code IN ('PHY-0001'))
   OR (m.code = 'PB-RICE' AND i.code IN ('PHY-0001', 'PHY-0002', 'MIC-0002'));

INSERT INTO matrix_item_group (matrix_id, group_item_id, item_id, system_staff, system_date)
SELECT m.id, g.id, gr.item_id, 1, {{now}}
FROM matrix m, group_item_maintance g, grouping gr
WHERE gr.group_item_id = g.id
  AND ((m.code = 'JR-EXP' AND g.code IN ('LT-GRP0001', 'LT-GRP0002')) OR (m.code = 'PB-RICE' AND g.code = 'LT-GRP0003'));
