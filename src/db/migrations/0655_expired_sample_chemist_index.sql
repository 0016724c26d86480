-- The expired-sample list sorts its samples by the first chemist of their lines as by their
-- description and reference: the lines' index by job and sample ID holds the first chemist too, so
-- that a header click reads each sample's value from the index and not from its lines.
DROP INDEX ix_sample_regis_group_job;
CREATE INDEX ix_sample_regis_group_job ON sample_regis_group
    (sample_regis_id, sample_no, sample_status, status, sample_id, sample_description, customer_reference, id, first_chemist);
