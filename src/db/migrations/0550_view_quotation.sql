-- The printed quotation: one row per printed line, with the quotation's header on every row. A
-- single item is one row; a group is its own row (the charged amount) followed by its members (no
-- price of their own). Single items come first by name, then the groups by id with their members by
-- name, as the quotation window shows them. A quotation without lines still gives its header.
CREATE VIEW view_quotation AS
SELECT q.id AS quotation_id, q.qt_no, q.qt_date, q.name AS customer, q.attn, q.address, q.tel, q.fax, q.mobile,
       q.sample_detail, q.sample_qty, q.sample_pax, q.period_analysis, q.validity, q.remarks,
       s1.name AS issuer, se.name AS issuer_section, s2.name AS approver,
       coalesce(l.line_kind, 0) AS line_kind, coalesce(l.group_key, 0) AS group_key, coalesce(l.row_kind, 0) AS row_kind,
       l.sort_name, l.detail_id, l.test_item, l.method, l.unit_price, l.mdl, l.unit,
       CASE WHEN l.row_kind = 1 THEN 'Y' ELSE 'N' END AS is_member
FROM quotation q
LEFT JOIN staff s1 ON s1.id = q.qt_staff_id
LEFT JOIN section se ON se.id = s1.section_id
LEFT JOIN staff s2 ON s2.id = q.lab_staff
LEFT JOIN (
    SELECT d.quotation_id, 0 AS line_kind, 0 AS group_key, 0 AS row_kind, lower(i.name) AS sort_name, d.id AS detail_id,
           i.name AS test_item, d.method_detail AS method, d.amount AS unit_price, i.mdl, i.mdlunit AS unit
    FROM quotation_detail d JOIN item_maintance i ON i.id = d.item_maintance_id
    WHERE d.group_item_maintance_id IS NULL
    UNION ALL
    SELECT d.quotation_id, 1, d.group_item_maintance_id, 0, '', 0, g.name, m.name, max(d.amount), NULL, NULL
    FROM quotation_detail d JOIN group_item_maintance g ON g.id = d.group_item_maintance_id
    LEFT JOIN method m ON m.id = g.method_id
    GROUP BY d.quotation_id, d.group_item_maintance_id, g.name, m.name
    UNION ALL
    SELECT d.quotation_id, 1, d.group_item_maintance_id, 1, lower(i.name), d.id, i.name, d.method_detail, NULL, i.mdl, i.mdlunit
    FROM quotation_detail d JOIN item_maintance i ON i.id = d.item_maintance_id
    WHERE d.group_item_maintance_id IS NOT NULL
) l ON l.quotation_id = q.id;
