-- Lookups of the SAMPLE screen: the delete guards of commodities, document sub-types and
-- matrices, the moves of a replaced commodity's uses, and the list of commodities a new one may
-- replace (by expiry date, active or not).
CREATE INDEX ix_sample_commodity ON sample (commodity_id);
CREATE INDEX ix_item_maintance_commodity ON item_maintance (commodity_id);
CREATE INDEX ix_group_item_maintance_commodity ON group_item_maintance (commodity_id);
CREATE INDEX ix_commodity_reference ON commodity (ref_commodity_id);
CREATE INDEX ix_commodity_expiry ON commodity (expiration_date);
CREATE INDEX ix_sdms_type ON sdms (type_id);
CREATE INDEX ix_price_matrix_matrix ON price_matrix (matrix_id);
