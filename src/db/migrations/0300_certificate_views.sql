-- Record sources of the certificates: view_report_cer (the lines of one sample) and
-- view_sub_report_cer (the lines of the split reports of a sample).
--
-- A certificate row is a printable line: an item line, a group line, or a detail line under its
-- group line. Cancelled lines are not printed; a group line is printed while at least one of its
-- detail lines is. A split report prints its item lines and detail lines, and the group line of
-- its detail lines once.
--
-- Every statement that selects certificate rows names the sample (view_report_cer.sample_no) or
-- the split report (view_sub_report_cer.report_no); both conditions reach the branches of
-- view_cer_row, where indexes find the rows.

-- Keys of the printed rows of whole samples (is_split 'N', subject_no the sample ID) and of split
-- reports (is_split 'Y', subject_no the split report number).
CREATE VIEW view_cer_row AS
SELECT g.sample_no AS sample_no, 'N' AS is_split, g.sample_no AS subject_no, CAST(NULL AS text) AS revise,
       'i' AS line_kind, g.id AS group_line_id, CAST(NULL AS integer) AS detail_id
FROM sample_regis_group g
WHERE g.item_maintance_id IS NOT NULL AND g.status NOT IN ('C', 'CA')
UNION ALL
SELECT g.sample_no, 'N', g.sample_no, NULL, 'g', g.id, NULL
FROM sample_regis_group g
WHERE g.item_maintance_id IS NULL
  AND EXISTS (SELECT 1 FROM sample_regis_detail d WHERE d.sample_regis_group_id = g.id AND d.status NOT IN ('C', 'CA'))
UNION ALL
SELECT g.sample_no, 'N', g.sample_no, NULL, 'd', g.id, d.id
FROM sample_regis_detail d
JOIN sample_regis_group g ON g.id = d.sample_regis_group_id
WHERE d.status NOT IN ('C', 'CA')
UNION ALL
SELECT s.sample_no, 'Y', s.report_no, s.revise, 'i', g.id, NULL
FROM splitsample s
JOIN sample_regis_group g ON g.id = s.sample_regis_group_id
WHERE s.sample_regis_detail_id IS NULL AND g.item_maintance_id IS NOT NULL AND g.status NOT IN ('C', 'CA')
UNION ALL
-- The group line of a split report's detail lines, once: with its first printed member.
SELECT s.sample_no, 'Y', s.report_no, s.revise, 'g', s.sample_regis_group_id, NULL
FROM splitsample s
JOIN sample_regis_detail d ON d.id = s.sample_regis_detail_id
WHERE d.status NOT IN ('C', 'CA')
  AND NOT EXISTS (SELECT 1 FROM splitsample s2
                  JOIN sample_regis_detail d2 ON d2.id = s2.sample_regis_detail_id
                  WHERE s2.report_no = s.report_no AND s2.sample_regis_group_id = s.sample_regis_group_id
                    AND d2.status NOT IN ('C', 'CA') AND s2.id < s.id)
UNION ALL
SELECT s.sample_no, 'Y', s.report_no, s.revise, 'd', s.sample_regis_group_id, d.id
FROM splitsample s
JOIN sample_regis_detail d ON d.id = s.sample_regis_detail_id
WHERE d.status NOT IN ('C', 'CA');

-- Active accreditation marks of lines (sample_regis_detail_id NULL) and detail lines.
CREATE VIEW view_cer_active_mark AS
SELECT s.sample_regis_group_id AS sample_regis_group_id, s.sample_regis_detail_id AS sample_regis_detail_id,
       b.id AS iso_master_id, b.specify_mark AS specify_mark, b.order_no AS order_no
FROM iso_sample s
JOIN iso_master b ON b.id = s.iso_master_id
WHERE b.status = 'Active';

-- Every printed row with what the certificate shows of its job, sample, line and signatories.
CREATE VIEW view_cer_line AS
SELECT r.sample_no AS sample_no, r.is_split AS is_split, r.subject_no AS subject_no, r.revise AS revise,
       sr.regis_flag AS regis_flag, sr.id AS sample_regis_id, 'JB' || sr.regis_flag || sr.batch_no AS job_no,
       sr.batch_no AS batch_no, g.report_no AS revision,
       coalesce(nullif(sr.customer_cert, ''), c.name) AS customer_cert, sr.cus_invoice_address AS cus_invoice_address,
       g.customer_reference AS customer_reference, g.sample_description AS sample_description, g.lab_iden AS lab_iden,
       cm.name AS commodity_name, st.name AS sample_type_name, sr.receive_date AS receive_date,
       sr.packaging_detail AS packaging_detail, sr.ma_sbs AS ma_sbs, g.note AS note,
       r.line_kind AS line_kind,
       CASE WHEN r.line_kind = 'g' THEN 'Y' ELSE 'N' END AS is_group_row,
       CASE WHEN r.line_kind = 'd' THEN 'Y' ELSE 'N' END AS is_detail_row,
       CASE WHEN r.line_kind = 'i' THEN g.order_no
            ELSE (SELECT min(d2.order_no) FROM sample_regis_detail d2
                  WHERE d2.sample_regis_group_id = g.id AND d2.status NOT IN ('C', 'CA')) END AS block_order,
       CASE WHEN r.line_kind = 'd' THEN d.order_no ELSE 0 END AS row_in_block,
       coalesce(r.detail_id, r.group_line_id) AS line_id,
       CASE WHEN r.line_kind = 'd' THEN d.order_no WHEN r.line_kind = 'i' THEN g.order_no END AS order_no,
       i.name AS item_name,
       CASE WHEN i.item_visible = 'Y' THEN 'Y' ELSE 'N' END AS item_visible,
       gi.name AS group_name,
       CASE WHEN gi.group_visible = 'Y' THEN 'Y' ELSE 'N' END AS group_visible,
       CASE WHEN gi.group_method_visible = 'Y' THEN 'Y' ELSE 'N' END AS group_method_visible,
       coalesce(i.font_style, 0) AS font_style,
       CASE coalesce(i.font_style, 0)
            WHEN 1 THEN 'font-weight: bold'
            WHEN 2 THEN 'font-style: italic'
            WHEN 3 THEN 'font-weight: bold; font-style: italic'
            WHEN 4 THEN 'text-decoration: underline'
            ELSE '' END AS row_style,
       CASE WHEN r.line_kind = 'd' THEN d.method_detail ELSE g.method_detail END AS method,
       CASE WHEN r.line_kind = 'd' THEN d.result WHEN r.line_kind = 'i' THEN g.result END AS result,
       CASE WHEN r.line_kind = 'd' THEN d.unit WHEN r.line_kind = 'i' THEN g.unit END AS unit,
       CASE WHEN r.line_kind = 'd' THEN d.mdl WHEN r.line_kind = 'i' THEN g.mdl END AS mdl,
       i.mdlunit AS mdlunit,
       CASE WHEN r.line_kind = 'd' THEN d.loq WHEN r.line_kind = 'i' THEN g.loq END AS loq,
       CASE WHEN r.line_kind = 'd' THEN d.u_value WHEN r.line_kind = 'i' THEN g.u_value END AS u_value,
       CASE WHEN r.line_kind = 'd' THEN d.mrl WHEN r.line_kind = 'i' THEN g.mrl END AS mrl,
       -- The row's own marks in the order of the bodies (at most five are active), joined by ",".
       substr(coalesce(',' || (SELECT m.specify_mark FROM view_cer_active_mark m
                               WHERE (r.detail_id IS NULL AND m.sample_regis_group_id = r.group_line_id) OR m.sample_regis_detail_id = r.detail_id
                               ORDER BY m.order_no, m.iso_master_id LIMIT 1 OFFSET 0), '')
           || coalesce(',' || (SELECT m.specify_mark FROM view_cer_active_mark m
                               WHERE (r.detail_id IS NULL AND m.sample_regis_group_id = r.group_line_id) OR m.sample_regis_detail_id = r.detail_id
                               ORDER BY m.order_no, m.iso_master_id LIMIT 1 OFFSET 1), '')
           || coalesce(',' || (SELECT m.specify_mark FROM view_cer_active_mark m
                               WHERE (r.detail_id IS NULL AND m.sample_regis_group_id = r.group_line_id) OR m.sample_regis_detail_id = r.detail_id
                               ORDER BY m.order_no, m.iso_master_id LIMIT 1 OFFSET 2), '')
           || coalesce(',' || (SELECT m.specify_mark FROM view_cer_active_mark m
                               WHERE (r.detail_id IS NULL AND m.sample_regis_group_id = r.group_line_id) OR m.sample_regis_detail_id = r.detail_id
                               ORDER BY m.order_no, m.iso_master_id LIMIT 1 OFFSET 3), '')
           || coalesce(',' || (SELECT m.specify_mark FROM view_cer_active_mark m
                               WHERE (r.detail_id IS NULL AND m.sample_regis_group_id = r.group_line_id) OR m.sample_regis_detail_id = r.detail_id
                               ORDER BY m.order_no, m.iso_master_id LIMIT 1 OFFSET 4), ''), 2) AS iso_marks,
       lm.id AS lab_manager_id, lm.name AS lab_manager_name, lm.positions AS lab_manager_position,
       fa.id AS final_approver_id, fa.name AS final_approver_name, fa.positions AS final_approver_position
FROM (SELECT k.*,
             -- The lab manager who approved the sample's lines last.
             (SELECT a.approver FROM (SELECT g2.lab_manager_approve_by AS approver, g2.lab_manager_approve_date AS approved, 0 AS kind, g2.id AS id
                                      FROM sample_regis_group g2
                                      WHERE g2.sample_no = k.sample_no AND g2.item_maintance_id IS NOT NULL AND g2.lab_manager_approve_by IS NOT NULL
                                      UNION ALL
                                      SELECT d2.lab_manager_approve_by, d2.lab_manager_approve_date, 1, d2.id
                                      FROM sample_regis_detail d2 JOIN sample_regis_group g2 ON g2.id = d2.sample_regis_group_id
                                      WHERE g2.sample_no = k.sample_no AND d2.lab_manager_approve_by IS NOT NULL) a
              ORDER BY a.approved DESC NULLS LAST, a.kind, a.id DESC LIMIT 1) AS lab_manager_id,
             -- The final approver who approved the sample's lines last.
             (SELECT a.approver FROM (SELECT g2.japan_manager_approve_by AS approver, g2.japan_manager_approve_date AS approved, 0 AS kind, g2.id AS id
                                      FROM sample_regis_group g2
                                      WHERE g2.sample_no = k.sample_no AND g2.item_maintance_id IS NOT NULL AND g2.japan_manager_approve_by IS NOT NULL
                                      UNION ALL
                                      SELECT d2.japan_manager_approve_by, d2.japan_manager_approve_date, 1, d2.id
                                      FROM sample_regis_detail d2 JOIN sample_regis_group g2 ON g2.id = d2.sample_regis_group_id
                                      WHERE g2.sample_no = k.sample_no AND d2.japan_manager_approve_by IS NOT NULL) a
              ORDER BY a.approved DESC NULLS LAST, a.kind, a.id DESC LIMIT 1) AS final_approver_id
      FROM view_cer_row k) r
JOIN sample_regis_group g ON g.id = r.group_line_id
JOIN sample_regis sr ON sr.id = g.sample_regis_id
LEFT JOIN sample_regis_detail d ON d.id = r.detail_id
LEFT JOIN item_maintance i ON i.id = coalesce(d.item_maintance_id, g.item_maintance_id)
LEFT JOIN group_item_maintance gi ON gi.id = g.group_item_maintance_id AND r.line_kind = 'g'
LEFT JOIN customer c ON c.id = sr.customer_id
LEFT JOIN commodity cm ON cm.id = g.commodity_id
LEFT JOIN sample st ON st.id = g.sample_id
LEFT JOIN staff lm ON lm.id = r.lab_manager_id
-- The final approver signs for a shipment job only (any job type other than 'N/A').
LEFT JOIN staff fa ON fa.id = r.final_approver_id AND coalesce(sr.ma_sbs, '') <> 'N/A';

-- The certificate of a whole sample: report_no is the sample's revision text; the report is
-- numbered with the sample ID and that text.
CREATE VIEW view_report_cer AS
SELECT sample_no, regis_flag, sample_regis_id, job_no, batch_no,
       customer_cert, cus_invoice_address, customer_reference, sample_description, lab_iden,
       commodity_name, sample_type_name, receive_date, packaging_detail, ma_sbs, note,
       line_kind, is_group_row, is_detail_row, block_order, row_in_block, line_id, order_no,
       item_name, item_visible, group_name, group_visible, group_method_visible, font_style, row_style,
       method, result, unit, mdl, mdlunit, loq, u_value, mrl, iso_marks,
       lab_manager_id, lab_manager_name, lab_manager_position,
       final_approver_id, final_approver_name, final_approver_position,
       revision AS report_no, sample_no AS certificate_no, revision AS certificate_rev
FROM view_cer_line
WHERE is_split = 'N';

-- The certificate of a split report: report_no is the split report number, revise its revision
-- text.
CREATE VIEW view_sub_report_cer AS
SELECT sample_no, regis_flag, sample_regis_id, job_no, batch_no,
       customer_cert, cus_invoice_address, customer_reference, sample_description, lab_iden,
       commodity_name, sample_type_name, receive_date, packaging_detail, ma_sbs, note,
       line_kind, is_group_row, is_detail_row, block_order, row_in_block, line_id, order_no,
       item_name, item_visible, group_name, group_visible, group_method_visible, font_style, row_style,
       method, result, unit, mdl, mdlunit, loq, u_value, mrl, iso_marks,
       lab_manager_id, lab_manager_name, lab_manager_position,
       final_approver_id, final_approver_name, final_approver_position,
       subject_no AS report_no, revise, subject_no AS certificate_no, revise AS certificate_rev
FROM view_cer_line
WHERE is_split = 'Y';
