-- Two price-list templates: the laboratory's standard list kept by system support, and customer
-- service's export copy of it with notes for rice exporters.
INSERT INTO price_template (code, note, default_flag, status, system_staff, system_date) VALUES
  ('PL001', 'Standard price list for rice and grain', 'Y', 'A', (SELECT id FROM staff WHERE code = 'ssd'), {{now}}),
  ('PL001-0001', 'Export lots to the EU', 'N', 'A', (SELECT id FROM staff WHERE code = 'cs'), {{now}});

INSERT INTO price_group (template_id, item_id, group_item_id, note, system_staff, system_date)
SELECT t.id, i.id, NULL, CASE WHEN i.code = 'PHY-0002' THEN 'Per lot' ELSE '' END, t.system_staff, {{now}}
FROM price_template t, item_maintance i
WHERE (t.code = 'PL001' AND i.code IN ('PHY-0001', 'PHY-0002', 'MIC-0002'))
   OR (t.code = 'PL001-0001' AND i.code IN ('PHY-0001', 'PHY-0002'));

INSERT INTO price_group (template_id, item_id, group_item_id, note, system_staff, system_date)
SELECT t.id, NULL, g.id, CASE WHEN t.code = 'PL001-0001' THEN 'EU limits' ELSE '' END, t.system_staff, {{now}}
FROM price_template t, group_item_maintance g
WHERE (t.code = 'PL001' AND g.code IN ('LT-GRP0001', 'LT-GRP0002', 'LT-GRP0003'))
   OR (t.code = 'PL001-0001' AND g.code = 'LT-GRP0001');

-- The members of the price-visible groups, each under its own group's row.
INSERT INTO price_detail (template_id, price_group_id, group_item_id, item_id, note, system_staff, system_date)
SELECT p.template_id, p.id, g.id, gr.item_id, '', p.system_staff, {{now}}
FROM price_group p, group_item_maintance g, grouping gr
WHERE p.group_item_id = g.id AND gr.group_item_id = g.id AND g.price_visible = 'Y';
