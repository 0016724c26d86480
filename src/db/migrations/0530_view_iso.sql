-- The ISO marks of the active analysis items: one row per item with its method, and in specify
-- the short names of the bodies that accredit it, joined by "," in the bodies' order (order
-- number, then id), as the item lists show them; empty when it carries none.
CREATE VIEW view_iso AS
WITH RECURSIVE marks AS (
  SELECT ii.item_maintance_id AS item_id, b.short_name,
         ROW_NUMBER() OVER (PARTITION BY ii.item_maintance_id ORDER BY b.order_no, b.id) AS n
  FROM iso_item ii JOIN iso_master b ON b.id = ii.iso_master_id
),
joined AS (
  SELECT item_id, n, CAST(short_name AS text) AS specify FROM marks WHERE n = 1
  UNION ALL
  SELECT j.item_id, k.n, j.specify || ',' || k.short_name FROM joined j JOIN marks k ON k.item_id = j.item_id AND k.n = j.n + 1
)
SELECT i.id, i.id AS id1, i.code, i.name, m.code AS method_code, m.name AS method_name,
       m.code || '-->' || m.name AS method,
       COALESCE((SELECT j.specify FROM joined j WHERE j.item_id = i.id ORDER BY j.n DESC LIMIT 1), '') AS specify
FROM item_maintance i
LEFT JOIN method m ON m.id = i.method_id
WHERE i.active = 'A';

CREATE INDEX ix_iso_master_status ON iso_master (status, order_no);
