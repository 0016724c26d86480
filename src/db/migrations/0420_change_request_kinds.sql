-- A change request names its line by id and by kind: 'g' a line of sample_regis_group, 'd' a line
-- of sample_regis_detail. The two tables number their rows apart, so an id alone can name two
-- lines. Every lookup of a line's requests (numbering, the pending request, the stamps of denied
-- requests) goes by (item_id, item_kind).
ALTER TABLE t_rull ADD COLUMN item_kind char(1) NULL CHECK (item_kind IN ('g', 'd'));
ALTER TABLE t_method ADD COLUMN item_kind char(1) NULL CHECK (item_kind IN ('g', 'd'));

CREATE INDEX ix_t_rull_line ON t_rull (item_id, item_kind, order_no);
CREATE INDEX ix_t_method_line ON t_method (item_id, item_kind, order_no);
