-- The printed price lists. view_pricelist_report: one row per row of a template, with the
-- catalogue's current names, methods and prices: single items (row_kind 'I'), groups ('G') and the
-- members of a group ('M', under their own group's row). The order columns sort the rows as the
-- price-list screen shows them: by category, the single items first, then each group (by name,
-- then id) directly followed by its members.
CREATE VIEW view_pricelist_report AS
SELECT t.id AS template_id, t.code AS template_code, r.row_kind, r.item_id, r.group_id,
       r.category, r.cat_order, r.row_order, r.group_name, r.detail_order, r.item_name,
       CASE WHEN r.row_kind = 'M' THEN 'Y' ELSE 'N' END AS is_member,
       r.method, r.description, r.note, r.price
FROM price_template t
JOIN (
    SELECT p.template_id, 'I' AS row_kind, i.id AS item_id, 0 AS group_id,
           coalesce(it.name, 'N/A') AS category, CASE WHEN it.id IS NULL THEN 2 ELSE 1 END AS cat_order,
           1 AS row_order, '' AS group_name, 1 AS detail_order, i.name AS item_name,
           m.code || '-->' || m.name AS method, coalesce(i.description, '') AS description, p.note, i.price
    FROM price_group p
    JOIN item_maintance i ON i.id = p.item_id
    JOIN method m ON m.id = i.method_id
    LEFT JOIN item_type it ON it.id = i.item_type_id
    UNION ALL
    SELECT p.template_id, 'G', 0, g.id,
           coalesce(it.name, 'N/A'), CASE WHEN it.id IS NULL THEN 2 ELSE 1 END,
           2, g.name, 1, g.name,
           m.code || '-->' || m.name, coalesce(g.description, ''), p.note, g.price
    FROM price_group p
    JOIN group_item_maintance g ON g.id = p.group_item_id
    JOIN method m ON m.id = g.method_id
    LEFT JOIN item_type it ON it.id = g.group_category_id
    UNION ALL
    SELECT d.template_id, 'M', i.id, g.id,
           coalesce(it.name, 'N/A'), CASE WHEN it.id IS NULL THEN 2 ELSE 1 END,
           2, g.name, 2, i.name,
           m.code || '-->' || m.name, coalesce(i.description, ''), d.note, i.price
    FROM price_detail d
    JOIN price_group p ON p.id = d.price_group_id
    JOIN group_item_maintance g ON g.id = d.group_item_id
    JOIN item_maintance i ON i.id = d.item_id
    JOIN method m ON m.id = i.method_id
    LEFT JOIN item_type it ON it.id = g.group_category_id
) r ON r.template_id = t.id;

-- The price list per sample matrix: the rows of a template that the matrix's assignments name
-- (single items through matrix_item_individual, groups and their members through
-- matrix_item_group), once for every matrix.
CREATE VIEW view_pricelist_matrix_report AS
SELECT x.id AS matrix_id, x.name AS matrix_name, x.code AS matrix_code, r.*
FROM view_pricelist_report r
JOIN matrix x ON
     (r.row_kind = 'I' AND EXISTS (SELECT 1 FROM matrix_item_individual mi WHERE mi.matrix_id = x.id AND mi.item_id = r.item_id))
  OR (r.row_kind = 'G' AND EXISTS (SELECT 1 FROM matrix_item_group mg WHERE mg.matrix_id = x.id AND mg.group_item_id = r.group_id))
  OR (r.row_kind = 'M' AND EXISTS (SELECT 1 FROM matrix_item_group mg WHERE mg.matrix_id = x.id AND mg.group_item_id = r.group_id
                                                                       AND mg.item_id = r.item_id));
