-- The kind of the requests stored before requests carried one: the table whose line with the
-- request's item_id is a line of the request's analysis item (test_item_id). A request whose id
-- and item match a line of both tables, or of neither, cannot be told apart and keeps item_kind
-- NULL: no lookup by kind finds it, so it never counts as the pending request of a line or in the
-- numbering of one. Such rows are found with
--   SELECT * FROM t_rull WHERE item_kind IS NULL   (and the same on t_method).
-- The script touches only rows without a kind, so running it again changes nothing.
UPDATE t_rull SET item_kind =
  CASE WHEN EXISTS (SELECT 1 FROM sample_regis_group g WHERE g.id = t_rull.item_id AND g.item_maintance_id = t_rull.test_item_id)
            AND NOT EXISTS (SELECT 1 FROM sample_regis_detail d WHERE d.id = t_rull.item_id AND d.item_maintance_id = t_rull.test_item_id)
       THEN 'g'
       WHEN EXISTS (SELECT 1 FROM sample_regis_detail d WHERE d.id = t_rull.item_id AND d.item_maintance_id = t_rull.test_item_id)
            AND NOT EXISTS (SELECT 1 FROM sample_regis_group g WHERE g.id = t_rull.item_id AND g.item_maintance_id = t_rull.test_item_id)
       THEN 'd' END
WHERE item_kind IS NULL;

UPDATE t_method SET item_kind =
  CASE WHEN EXISTS (SELECT 1 FROM sample_regis_group g WHERE g.id = t_method.item_id AND g.item_maintance_id = t_method.test_item_id)
            AND NOT EXISTS (SELECT 1 FROM sample_regis_detail d WHERE d.id = t_method.item_id AND d.item_maintance_id = t_method.test_item_id)
       THEN 'g'
       WHEN EXISTS (SELECT 1 FROM sample_regis_detail d WHERE d.id = t_method.item_id AND d.item_maintance_id = t_method.test_item_id)
            AND NOT EXISTS (SELECT 1 FROM sample_regis_group g WHERE g.id = t_method.item_id AND g.item_maintance_id = t_method.test_item_id)
       THEN 'd' END
WHERE item_kind IS NULL;
