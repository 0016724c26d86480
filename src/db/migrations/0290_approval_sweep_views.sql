-- Jobs whose leaf lines (item lines of sample_regis_group and detail lines of sample_regis_detail)
-- are all approved ('A'), respectively all final approved ('FA'), while the job is not yet: what the
-- approval detail window's sweeps mark by id after an approval.
CREATE VIEW view_approve_all_item AS
SELECT sr.id AS id, sr.regis_flag AS regis_flag, sr.batch_no AS batch_no
FROM sample_regis sr
WHERE sr.status <> 'A'
  AND (EXISTS (SELECT 1 FROM sample_regis_group g WHERE g.sample_regis_id = sr.id AND g.order_no <> 0)
       OR EXISTS (SELECT 1 FROM sample_regis_group g JOIN sample_regis_detail d ON d.sample_regis_group_id = g.id WHERE g.sample_regis_id = sr.id))
  AND NOT EXISTS (SELECT 1 FROM sample_regis_group g WHERE g.sample_regis_id = sr.id AND g.order_no <> 0 AND g.status <> 'A')
  AND NOT EXISTS (SELECT 1 FROM sample_regis_group g JOIN sample_regis_detail d ON d.sample_regis_group_id = g.id
                  WHERE g.sample_regis_id = sr.id AND d.status <> 'A');

CREATE VIEW view_final_approve_all_item AS
SELECT sr.id AS id, sr.regis_flag AS regis_flag, sr.batch_no AS batch_no
FROM sample_regis sr
WHERE sr.status <> 'FA'
  AND (EXISTS (SELECT 1 FROM sample_regis_group g WHERE g.sample_regis_id = sr.id AND g.order_no <> 0)
       OR EXISTS (SELECT 1 FROM sample_regis_group g JOIN sample_regis_detail d ON d.sample_regis_group_id = g.id WHERE g.sample_regis_id = sr.id))
  AND NOT EXISTS (SELECT 1 FROM sample_regis_group g WHERE g.sample_regis_id = sr.id AND g.order_no <> 0 AND g.status <> 'FA')
  AND NOT EXISTS (SELECT 1 FROM sample_regis_group g JOIN sample_regis_detail d ON d.sample_regis_group_id = g.id
                  WHERE g.sample_regis_id = sr.id AND d.status <> 'FA');
