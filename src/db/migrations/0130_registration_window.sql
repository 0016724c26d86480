-- Lookup paths of the registration window: its term-of-payment list walks the distinct terms of
-- every job through this index, and the stored-sample-ID check finds lines by sample number
-- (ix_sample_regis_group_sample_no).
CREATE INDEX ix_sample_regis_term_of_payment ON sample_regis (ltrim(term_of_payment));
