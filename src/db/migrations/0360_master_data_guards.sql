-- Lookup paths of the master-data delete guards: the analysis items and item groups that name a
-- sample type, and the methods and sample types that name an instrument.
CREATE INDEX ix_item_maintance_sample_type ON item_maintance (sample_id);
CREATE INDEX ix_group_item_maintance_sample_type ON group_item_maintance (sample_id);
CREATE INDEX ix_method_instrument ON method (instrument_id);
CREATE INDEX ix_sample_instrument ON sample (instrument_id);
