-- Jobs ready for their whole-job approval by the lab manager: every leaf line's result approved by its
-- section manager ('AR') or further, at least one of them still 'AR', none other than approved or
-- cancelled. A batch number is unique per job kind only, so the kind comes with it.
DROP VIEW view_approve_all_batch;

CREATE VIEW view_approve_all_batch AS
SELECT sr.id AS id, sr.regis_flag AS regis_flag, sr.batch_no AS batch_no
FROM sample_regis sr
WHERE EXISTS (SELECT 1 FROM view_section_manager_new a WHERE a.id = sr.id AND a.status = 'AR')
  AND NOT EXISTS (SELECT 1 FROM view_section_manager_new o WHERE o.id = sr.id AND o.status NOT IN ('AR', 'A', 'C', 'CA'));
