-- The sample descriptions of the lines are listed distinct and chosen as a report criterion.
CREATE INDEX ix_sample_regis_group_description ON sample_regis_group (sample_description);
