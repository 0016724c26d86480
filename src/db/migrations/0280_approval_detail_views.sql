-- The lines of the approval detail window: the leaf lines of the approval lists' view with the count of
-- QC documents of the line (none are kept yet, so 0).
CREATE VIEW view_lab_manager AS
SELECT v.*, 0 AS check_qc FROM view_section_manager_new v;

-- Jobs ready for their whole-job approval: at least one leaf line approved and every other leaf line
-- approved or cancelled. A batch number is unique per job kind only, so the kind comes with it.
CREATE VIEW view_approve_all_batch AS
SELECT sr.id AS id, sr.regis_flag AS regis_flag, sr.batch_no AS batch_no
FROM sample_regis sr
WHERE EXISTS (SELECT 1 FROM view_section_manager_new a WHERE a.id = sr.id AND a.status = 'A')
  AND NOT EXISTS (SELECT 1 FROM view_section_manager_new o WHERE o.id = sr.id AND o.status NOT IN ('A', 'C', 'CA'));
