-- Document milestones of the certificate job: raw data submitted and sent for certification by
-- the certificate department, with a remark; the screen lists the job's samples with them.
INSERT INTO date_entry (sample_no, raw_date, raw_staff, raw_system_date, sendCer_date, sendCer_staff, sendCer_system_date,
                        remark, remark_staff, remark_system_date)
SELECT '73-00950', '2026-11-24', s.id, {{now}}, '2026-11-25', s.id, {{now}}, 'Original to be collected by the customer', s.id, {{now}}
FROM staff s
WHERE s.code = 'cert';
