-- Filed PDF results of the task and approval jobs; the demo set-up writes a small file for each.
-- The raw data of the lead result takes the filing pattern: method, sub-type, kind, date.
UPDATE sdms SET file_name = 'MET-ICP01_02_RAW_05112026.pdf', system_date = '2026-11-05 09:40:00'
WHERE file_name = 'MET-ICP01_NM_RAW_demo.pdf';

-- A chromatogram of the pesticide result waiting for approval, filed by the chemist.
INSERT INTO sdms (sample_no, method_id, type_id, file_name, detected, status, system_staff, system_date)
SELECT '73-00250', m.id, t.id, m.code || '_01_CHROM_12112026.pdf', 'N', 'Y', s.id, '2026-11-12 10:15:00'
FROM method m, SDMS_Type t, staff s
WHERE t.type = 'NM' AND t.sub_type_code = 'CHROM' AND s.code = 'chm'
  AND m.id = (SELECT g.method_id FROM sample_regis_group g WHERE g.sample_no = '73-00250' AND g.method_id IS NOT NULL
              ORDER BY g.order_no DESC LIMIT 1);

-- A spike recovery that covers two samples, with a detected result.
INSERT INTO sdms (sample_no, method_id, type_id, file_name, detected, status, system_staff, system_date)
SELECT '73-00251/73-00252', m.id, t.id, m.code || '_03_SPK_13112026.pdf', 'Y', 'Y', s.id, '2026-11-13 14:05:00'
FROM method m, SDMS_Type t, staff s
WHERE t.type = 'QC' AND t.sub_type_code = 'SPIKE' AND s.code = 'chm'
  AND m.id = (SELECT g.method_id FROM sample_regis_group g WHERE g.sample_no = '73-00251' AND g.method_id IS NOT NULL
              ORDER BY g.order_no DESC LIMIT 1);

-- Raw data of a task job, filed by the team leader.
INSERT INTO sdms (sample_no, method_id, type_id, file_name, detected, status, system_staff, system_date)
SELECT '73-00211', m.id, t.id, m.code || '_02_RAW_06112026.pdf', 'N', 'Y', s.id, '2026-11-06 16:30:00'
FROM method m, SDMS_Type t, staff s
WHERE t.type = 'NM' AND t.sub_type_code = 'RAW' AND s.code = 'tl'
  AND m.id = (SELECT g.method_id FROM sample_regis_group g WHERE g.sample_no = '73-00211' AND g.method_id IS NOT NULL
              ORDER BY g.order_no DESC LIMIT 1);

INSERT INTO sdms_sample (sdms_id, sample_no, method_id, status)
SELECT s.id, l.sample_no, s.method_id, 'A'
FROM sdms s
JOIN (SELECT '73-00250' AS samples, '73-00250' AS sample_no
      UNION ALL SELECT '73-00251/73-00252', '73-00251'
      UNION ALL SELECT '73-00251/73-00252', '73-00252'
      UNION ALL SELECT '73-00211', '73-00211') l ON l.samples = s.sample_no
WHERE s.file_name NOT LIKE 'MET-ICP01%';
