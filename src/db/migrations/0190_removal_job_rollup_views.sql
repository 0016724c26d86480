-- The status of every leaf line of a job: its item lines and the items of its group lines.
CREATE VIEW view_job_leaf_status AS
SELECT g.sample_regis_id AS job_id, trim(coalesce(g.status, '')) AS status
FROM sample_regis_group g
WHERE g.item_maintance_id IS NOT NULL
UNION ALL
SELECT g.sample_regis_id, trim(coalesce(d.status, ''))
FROM sample_regis_detail d
JOIN sample_regis_group g ON g.id = d.sample_regis_group_id;

-- Jobs whose leaf lines are all approved and whose own status is not yet 'A'. A batch number is
-- unique per job kind only, so the kind comes with it.
CREATE VIEW view_approve_all_item AS
SELECT sr.id AS id, sr.regis_flag AS regis_flag, sr.batch_no AS batch_no
FROM sample_regis sr
WHERE coalesce(sr.status, '') <> 'A'
  AND EXISTS (SELECT 1 FROM view_job_leaf_status l WHERE l.job_id = sr.id)
  AND NOT EXISTS (SELECT 1 FROM view_job_leaf_status l WHERE l.job_id = sr.id AND l.status <> 'A');

-- The same for final approval: all leaf lines 'FA', the job not yet 'FA'.
CREATE VIEW view_final_approve_all_item AS
SELECT sr.id AS id, sr.regis_flag AS regis_flag, sr.batch_no AS batch_no
FROM sample_regis sr
WHERE coalesce(sr.status, '') <> 'FA'
  AND EXISTS (SELECT 1 FROM view_job_leaf_status l WHERE l.job_id = sr.id)
  AND NOT EXISTS (SELECT 1 FROM view_job_leaf_status l WHERE l.job_id = sr.id AND l.status <> 'FA');
