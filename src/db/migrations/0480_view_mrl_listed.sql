-- The MRL values as the two MRL listings print them: one row per value row, of single items
-- (group_name '') and of items of groups, with the matrix, the country of its currency, the item
-- and the values; flags as stored, trimmed.
CREATE VIEW view_mrl_listed AS
SELECT m.id AS matrix_mrl_id, m.name AS matrix, c.country, i.name AS item, i.code AS item_code, '' AS group_name,
       v.mrl, v.hq_loq, coalesce(v.unit, '') AS unit, v.detected,
       coalesce(trim(v.apply_detection), '') AS apply_detection, coalesce(trim(v.apply_mrl), '') AS apply_mrl,
       coalesce(trim(v.half_mrl), '') AS half_mrl
FROM matrix_mrl_item_individual_values v
JOIN matrix_mrl m ON m.id = v.matrix_mrl_id
JOIN currency c ON c.id = m.currency_id
JOIN item_maintance i ON i.id = v.item_id
UNION ALL
SELECT m.id, m.name, c.country, i.name, i.code, g.name,
       v.mrl, v.hq_loq, coalesce(v.unit, ''), v.detected,
       coalesce(trim(v.apply_detection), ''), coalesce(trim(v.apply_mrl), ''), coalesce(trim(v.half_mrl), '')
FROM matrix_mrl_item_group_values v
JOIN matrix_mrl m ON m.id = v.matrix_mrl_id
JOIN currency c ON c.id = m.currency_id
JOIN item_maintance i ON i.id = v.item_id
JOIN group_item_maintance g ON g.id = v.group_item_id;
