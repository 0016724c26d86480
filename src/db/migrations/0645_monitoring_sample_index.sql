-- The monitoring list counts and orders its samples over every line of a search: the lines' index
-- by job and sample ID also holds the columns that name an unnumbered sample and the line statuses,
-- so that both engines group the samples in the index's order without reading the lines, and the
-- detail lines' statuses are read from their index with their line.
DROP INDEX ix_sample_regis_group_job;
CREATE INDEX ix_sample_regis_group_job ON sample_regis_group
    (sample_regis_id, sample_no, sample_status, status, sample_id, sample_description, customer_reference, id);
DROP INDEX ix_sample_regis_detail_group;
CREATE INDEX ix_sample_regis_detail_group ON sample_regis_detail (sample_regis_group_id, status);
