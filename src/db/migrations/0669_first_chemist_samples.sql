-- The expired-sample list sorted by the first chemist reads the samples of one chemist at a time,
-- from the lines of that chemist.
CREATE INDEX ix_sample_regis_group_first_chemist ON sample_regis_group (first_chemist, sample_regis_id, sample_no);
