-- The monitoring list walks jobs newest first by receive date and id, a page at a time, and reads
-- the last print of each sample it shows by job and sample ID.
DROP INDEX ix_sample_regis_receive_date;
CREATE INDEX ix_sample_regis_receive_date ON sample_regis (receive_date, id);
CREATE INDEX ix_sample_print_cer_job_sample ON sample_print_cer (sample_regis_id, sample_no, print_date);
