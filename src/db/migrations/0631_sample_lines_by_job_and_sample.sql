-- The lines of one sample of a job (its description, reference, first chemist and sample status,
-- as the expired-sample list reads them for each printed sample) are found by job and sample ID
-- together, their sample status read from the index; it serves every lookup of a job's lines as the
-- one it replaces.
DROP INDEX ix_sample_regis_group_job;
CREATE INDEX ix_sample_regis_group_job ON sample_regis_group (sample_regis_id, sample_no, sample_status);
