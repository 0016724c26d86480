-- The numbers in use, as the booking and registration screens read them. A number that is booked
-- counts as taken whatever the booking's status, so that a number given back to 'P' is never
-- generated again. The number series read the same tables through their indexes (the highest
-- number of a scope is one index probe per table); these views are the lists that screens check.

-- Every batch number taken: registered jobs and booked batches (booked sample IDs carry the batch
-- they belong to), with the job kind of the series.
CREATE VIEW view_batch_no AS
  SELECT batch_no, regis_flag FROM sample_regis
  UNION
  SELECT batch_no, type AS regis_flag FROM booking WHERE batch_no IS NOT NULL;

-- The batch numbers of registered jobs only.
CREATE VIEW view_batch_no_f AS
  SELECT batch_no, regis_flag FROM sample_regis;

-- Every sample ID taken, of both job kinds: the IDs of stored lines and every booked ID.
CREATE VIEW view_sample_no AS
  SELECT sample_no FROM sample_regis_group WHERE sample_no <> '' AND sample_no <> 'N/A'
  UNION
  SELECT sample_no FROM booking WHERE sample_no IS NOT NULL;

-- The sample IDs taken by stored lines only.
CREATE VIEW view_sample_no_f AS
  SELECT DISTINCT sample_no FROM sample_regis_group WHERE sample_no <> '' AND sample_no <> 'N/A';

-- The highest batch number of a series and the highest booking group of a series are read by kind.
CREATE INDEX ix_booking_type_batch ON booking (type, batch_no);
CREATE INDEX ix_booking_type_group ON booking (type, group_no);
