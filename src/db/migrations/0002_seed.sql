-- Rows the program cannot run without. Site data (currencies in use, staff, customers) comes from
-- the site's own data or from the demo data, not from here.

-- Version gate: an empty version lets every program version run; the recent-data windows start at
-- 0, so they hold everything.
INSERT INTO company_version (id, pelmora, sg_filter_2y, sr_filter_2y, sg_filter_3y, sr_filter_3y)
VALUES (1, '', 0, 0, 0, 0);

INSERT INTO price_update (id, update_date) VALUES (1, NULL);

-- System sections, hidden from the section panel: the placeholder and the administrators' section.
INSERT INTO section (id, code, name) VALUES (0, 'N/A', 'N/A');
INSERT INTO section (id, code, name) VALUES (-1, 'AD', 'Administrator');

-- Staff 0 is a placeholder left out of every list. The administrator has no password until the
-- site sets one.
INSERT INTO staff (id, code, name, passwd, section_id, active, group_staff, team_leader, section_manager, lab_manager, japan_manager)
VALUES (0, 'N/A', 'N/A', NULL, 0, 'N', NULL, 'N', 'N', 'N', 'N');
INSERT INTO staff (id, code, name, passwd, section_id, active, group_staff, team_leader, section_manager, lab_manager, japan_manager)
VALUES (1, 'ADMIN', 'ADMINISTRATOR', NULL, -1, 'A', 'SSD', 'N', 'N', 'N', 'N');

-- Item categories tested by id and by name: 23 is approved automatically at the assignment
-- approval; 'Grouping' is the category of every item group.
INSERT INTO item_type (id, code, name) VALUES (1, 'GRP', 'Grouping');
INSERT INTO item_type (id, code, name) VALUES (23, 'SRV', 'Service');

-- "Nothing chosen" entries of the master lists.
INSERT INTO commodity (id, bkk_code, name, active) VALUES (0, 'N/A', 'N/A', 'A');
INSERT INTO sample (code, name, active, commodity_id) VALUES ('N/A', 'N/A', 'A', 0);
INSERT INTO container (code, container_type) VALUES ('N/A', 'N/A');
INSERT INTO instrument (code, name) VALUES ('N/A', 'N/A');
INSERT INTO SDMS_Type (id, type, sub_type_code, sub_type_desc, status) VALUES (0, 'NM', 'N/A', '', 'A');

-- The two fixed currencies: 1 is the laboratory's own and never changes; 2 may change its rate,
-- country and status only.
INSERT INTO currency (id, code, name, ex_rate, country, active) VALUES (1, 'THB', 'BAHT', 1, 'THAILAND', 'A');
INSERT INTO currency (id, code, name, ex_rate, country, active) VALUES (2, 'USD', 'US DOLLAR', NULL, 'USA', 'A');

-- The laboratory's current accreditation scope: the newest row counts.
INSERT INTO iso_spoce (scope, create_date, staff_id) VALUES ('In Scope', {{now}}, 1);
