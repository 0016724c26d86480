-- The item lines of a job in a status: the approved lines of the newest jobs are found without
-- reading the job's other lines, most of which are not approved yet on the newest days.
CREATE INDEX ix_sample_regis_group_job_status ON sample_regis_group (sample_regis_id, status);
