-- The first line of a job (the batch's ISO scope) and the first line of a sample ID (its sample
-- status) are read in id order with LIMIT 1. Without an index in that order PostgreSQL may walk the
-- primary key from the oldest line until it meets the job's or the sample's, which for a job just
-- saved is nearly every line of the laboratory: these indexes give the first line at once.
CREATE INDEX ix_sample_regis_group_job_first_line ON sample_regis_group (sample_regis_id, id);
DROP INDEX ix_sample_regis_group_sample_no;
CREATE INDEX ix_sample_regis_group_sample_no ON sample_regis_group (sample_no, id);
