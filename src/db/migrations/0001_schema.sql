-- Pelmora schema: every table of the system, parents before children.
-- Written once for SQLite and PostgreSQL; {{identity}} and {{blob}} are filled in per engine.
-- Foreign keys without an ON DELETE clause refuse to delete a referenced row.

-- ---------------------------------------------------------------- system rows

CREATE TABLE company_version (
  id integer NOT NULL PRIMARY KEY CHECK (id = 1),
  pelmora varchar(8) NULL,
  sg_filter_2y integer NOT NULL DEFAULT 0,
  sr_filter_2y integer NOT NULL DEFAULT 0,
  sg_filter_3y integer NOT NULL DEFAULT 0,
  sr_filter_3y integer NOT NULL DEFAULT 0
);

CREATE TABLE price_update (
  id integer NOT NULL PRIMARY KEY CHECK (id = 1),
  update_date timestamp NULL,
  system_staff integer NULL,
  system_date timestamp NULL
);

-- ---------------------------------------------------------------- organisation and master data

CREATE TABLE section (
  id {{identity}},
  code varchar(10) NOT NULL,
  name varchar(50) NOT NULL
);
CREATE UNIQUE INDEX ux_section_code ON section (code);
CREATE UNIQUE INDEX ux_section_name ON section (lower(name));

CREATE TABLE unit (
  id {{identity}},
  code varchar(10) NOT NULL,
  name varchar(50) NOT NULL,
  remarks varchar(500) NOT NULL DEFAULT ''
);
CREATE UNIQUE INDEX ux_unit_code ON unit (code);
CREATE UNIQUE INDEX ux_unit_name ON unit (lower(name));

CREATE TABLE country (
  id {{identity}},
  code varchar(10) NOT NULL,
  name varchar(50) NOT NULL
);
CREATE UNIQUE INDEX ux_country_code ON country (code);
CREATE UNIQUE INDEX ux_country_name ON country (lower(name));

CREATE TABLE city (
  id {{identity}},
  code varchar(10) NOT NULL,
  name varchar(50) NOT NULL,
  country_id integer NOT NULL REFERENCES country (id)
);
CREATE UNIQUE INDEX ux_city_code ON city (code);
CREATE UNIQUE INDEX ux_city_name ON city (lower(name));

CREATE TABLE currency (
  id {{identity}},
  code varchar(10) NOT NULL,
  name varchar(50) NOT NULL,
  ex_rate numeric(12,4) NULL,
  country varchar(100) NOT NULL,
  active char(1) NULL
);
CREATE UNIQUE INDEX ux_currency_code ON currency (code);
CREATE UNIQUE INDEX ux_currency_name ON currency (lower(name));

CREATE TABLE instrument (
  id {{identity}},
  code varchar(10) NOT NULL,
  name varchar(200) NOT NULL,
  entry_date date NULL,
  life_time numeric(10,2) NULL,
  staff_id integer NULL,
  specified text NULL
);
CREATE UNIQUE INDEX ux_instrument_code ON instrument (code);
CREATE UNIQUE INDEX ux_instrument_name ON instrument (lower(name));

CREATE TABLE container (
  id {{identity}},
  code varchar(10) NOT NULL,
  container_type varchar(255) NOT NULL,
  remarks varchar(500) NULL
);
CREATE UNIQUE INDEX ux_container_code ON container (code);
CREATE UNIQUE INDEX ux_container_type ON container (lower(container_type));

CREATE TABLE commodity (
  id {{identity}},
  bkk_code varchar(10) NOT NULL,
  jp_code varchar(50) NULL,
  name varchar(50) NOT NULL,
  active char(1) NOT NULL,
  remarks varchar(500) NULL,
  unit_id integer NULL REFERENCES unit (id),
  expiration_date date NULL,
  ref_commodity_id integer NULL REFERENCES commodity (id)
);
CREATE UNIQUE INDEX ux_commodity_bkk_code ON commodity (bkk_code);
CREATE UNIQUE INDEX ux_commodity_jp_code ON commodity (jp_code) WHERE jp_code <> '';

CREATE TABLE sample (
  id {{identity}},
  code varchar(10) NOT NULL,
  name varchar(50) NOT NULL,
  description text NULL,
  remarks varchar(500) NULL,
  active char(1) NOT NULL,
  commodity_id integer NULL REFERENCES commodity (id),
  instrument_id integer NULL REFERENCES instrument (id)
);
CREATE UNIQUE INDEX ux_sample_code ON sample (code);
CREATE UNIQUE INDEX ux_sample_name ON sample (lower(name));

CREATE TABLE matrix (
  id {{identity}},
  code varchar(10) NOT NULL,
  name varchar(50) NOT NULL,
  description text NULL,
  remark varchar(500) NULL,
  status char(1) NOT NULL,
  system_staff integer NOT NULL,
  system_date timestamp NOT NULL,
  update_staff integer NULL,
  update_date timestamp NULL
);
CREATE UNIQUE INDEX ux_matrix_code ON matrix (code);
CREATE UNIQUE INDEX ux_matrix_name ON matrix (lower(name));

CREATE TABLE holiday (
  id {{identity}},
  holiday date NOT NULL,
  holiday_desc varchar(256) NULL,
  system_staff integer NOT NULL,
  system_date timestamp NOT NULL
);
CREATE UNIQUE INDEX ux_holiday_holiday ON holiday (holiday);

CREATE TABLE SDMS_Type (
  id {{identity}},
  type varchar(2) NOT NULL,
  sub_type_code varchar(50) NOT NULL,
  sub_type_desc varchar(50) NULL,
  status char(1) NOT NULL
);
CREATE UNIQUE INDEX ux_sdms_type_code ON SDMS_Type (type, sub_type_code);

-- ---------------------------------------------------------------- staff

CREATE TABLE staff (
  id {{identity}},
  code varchar(10) NOT NULL,
  name varchar(50) NOT NULL,
  passwd varchar(255) NULL,
  remarks varchar(255) NULL,
  positions varchar(200) NULL,
  section_id integer NULL REFERENCES section (id),
  active char(1) NOT NULL,
  group_staff varchar(10) NULL,
  team_leader char(1) NULL,
  section_manager char(1) NULL,
  lab_manager char(1) NULL,
  japan_manager char(1) NULL,
  extracts char(1) NULL,
  iso_authorize char(1) NULL,
  leader integer NULL
);
CREATE UNIQUE INDEX ux_staff_code ON staff (code);
CREATE UNIQUE INDEX ux_staff_name ON staff (lower(name));
CREATE INDEX ix_staff_section ON staff (section_id);
CREATE INDEX ix_staff_group_staff ON staff (group_staff);

CREATE TABLE staff_signature (
  staff_id integer NOT NULL PRIMARY KEY REFERENCES staff (id) ON DELETE CASCADE,
  signature {{blob}} NULL
);

CREATE TABLE backup_section (
  id {{identity}},
  sm_id integer NOT NULL REFERENCES staff (id),
  section_id integer NOT NULL REFERENCES section (id),
  active char(1) NOT NULL,
  system_staff integer NOT NULL,
  system_date timestamp NOT NULL,
  delete_staff integer NULL,
  delete_date timestamp NULL
);
CREATE UNIQUE INDEX ux_backup_section_active ON backup_section (sm_id, section_id) WHERE active = 'Y';
CREATE INDEX ix_backup_section_sm ON backup_section (sm_id, active);
CREATE INDEX ix_backup_section_section ON backup_section (section_id);

CREATE TABLE customer (
  id {{identity}},
  code varchar(10) NOT NULL,
  name text NOT NULL,
  name2 text NOT NULL DEFAULT '',
  contact_name text NOT NULL DEFAULT '',
  contact_name2 text NOT NULL DEFAULT '',
  address text NOT NULL DEFAULT '',
  address2 text NOT NULL DEFAULT '',
  tel text NOT NULL DEFAULT '',
  fax text NOT NULL DEFAULT '',
  mobile text NOT NULL DEFAULT '',
  email text NOT NULL DEFAULT '',
  web text NOT NULL DEFAULT '',
  post_code text NOT NULL DEFAULT '',
  city_id integer NULL REFERENCES city (id),
  country_id integer NULL REFERENCES country (id),
  currency_id integer NULL REFERENCES currency (id),
  active char(1) NOT NULL,
  special_discount numeric(10,2) NULL,
  system_staff integer NOT NULL,
  system_date timestamp NOT NULL,
  update_staff integer NOT NULL,
  update_date timestamp NOT NULL
);
CREATE UNIQUE INDEX ux_customer_code ON customer (code);

-- ---------------------------------------------------------------- analysis catalogue

CREATE TABLE item_type (
  id {{identity}},
  code varchar(10) NOT NULL,
  name varchar(50) NOT NULL
);
CREATE UNIQUE INDEX ux_item_type_code ON item_type (code);
CREATE UNIQUE INDEX ux_item_type_name ON item_type (lower(name));

CREATE TABLE item_result (
  id {{identity}},
  code varchar(10) NOT NULL,
  name varchar(50) NOT NULL
);
CREATE UNIQUE INDEX ux_item_result_code ON item_result (code);
CREATE UNIQUE INDEX ux_item_result_name ON item_result (lower(name));

CREATE TABLE method (
  id {{identity}},
  code varchar(50) NOT NULL,
  name varchar(255) NOT NULL,
  short_name varchar(255) NULL,
  detail varchar(500) NULL,
  active char(1) NOT NULL,
  instrument_id integer NULL REFERENCES instrument (id),
  denote varchar(500) NULL
);
CREATE UNIQUE INDEX ux_method_code ON method (code);

CREATE TABLE team_leader (
  id {{identity}},
  leader_id integer NOT NULL REFERENCES staff (id),
  sdms char(1) NOT NULL,
  system_staff integer NOT NULL,
  system_date timestamp NOT NULL,
  update_staff integer NOT NULL,
  update_date timestamp NOT NULL
);
CREATE UNIQUE INDEX ux_team_leader_leader ON team_leader (leader_id);

CREATE TABLE team_method (
  id {{identity}},
  team_id integer NOT NULL REFERENCES team_leader (id) ON DELETE CASCADE,
  team_leader_id integer NOT NULL REFERENCES staff (id),
  method_id integer NOT NULL REFERENCES method (id),
  system_staff integer NOT NULL,
  system_date timestamp NOT NULL
);
CREATE UNIQUE INDEX ux_team_method_method ON team_method (method_id);
CREATE INDEX ix_team_method_team ON team_method (team_id);

CREATE TABLE item_maintance (
  id {{identity}},
  code varchar(20) NOT NULL,
  name text NOT NULL,
  description text NULL,
  mdl numeric(20,10) NULL,
  loq numeric(20,10) NULL,
  u_value numeric(20,10) NULL,
  mdlunit text NULL,
  loqunit text NULL,
  u_valueunit text NULL,
  price numeric(12,2) NULL,
  mrl text NULL,
  method_id integer NOT NULL REFERENCES method (id),
  unit_id integer NULL REFERENCES unit (id),
  sample_id integer NULL REFERENCES sample (id),
  commodity_id integer NULL REFERENCES commodity (id),
  staff_id integer NOT NULL REFERENCES staff (id),
  item_type_id integer NOT NULL REFERENCES item_type (id),
  active char(1) NOT NULL,
  flag_group char(1) NULL,
  item_visible char(1) NULL,
  font_style integer NULL,
  system_staff integer NOT NULL,
  system_date timestamp NOT NULL,
  update_staff integer NULL,
  update_date timestamp NULL
);
CREATE UNIQUE INDEX ux_item_maintance_code ON item_maintance (code);
CREATE INDEX ix_item_maintance_type ON item_maintance (item_type_id);
CREATE INDEX ix_item_maintance_method ON item_maintance (method_id);

CREATE TABLE group_item_maintance (
  id {{identity}},
  code varchar(20) NOT NULL,
  name text NOT NULL,
  description text NULL,
  mdl numeric(20,10) NULL,
  loq numeric(20,10) NULL,
  u_value numeric(20,10) NULL,
  price numeric(12,2) NOT NULL,
  method_id integer NOT NULL REFERENCES method (id),
  staff_id integer NOT NULL REFERENCES staff (id),
  unit_id integer NULL REFERENCES unit (id),
  sample_id integer NULL REFERENCES sample (id),
  commodity_id integer NULL REFERENCES commodity (id),
  item_type_id integer NOT NULL REFERENCES item_type (id),
  group_category_id integer NULL REFERENCES item_type (id),
  active char(1) NOT NULL,
  group_visible char(1) NULL,
  group_method_visible char(1) NULL,
  price_visible char(1) NULL,
  system_staff integer NOT NULL,
  system_date timestamp NOT NULL,
  update_staff integer NULL,
  update_date timestamp NULL
);
CREATE UNIQUE INDEX ux_group_item_maintance_code ON group_item_maintance (code);
CREATE UNIQUE INDEX ux_group_item_maintance_name ON group_item_maintance (lower(name));

CREATE TABLE grouping (
  group_item_id integer NOT NULL REFERENCES group_item_maintance (id) ON DELETE CASCADE,
  item_id integer NOT NULL REFERENCES item_maintance (id),
  PRIMARY KEY (group_item_id, item_id)
);
CREATE INDEX ix_grouping_item ON grouping (item_id);

CREATE TABLE matrix_item_individual (
  id {{identity}},
  matrix_id integer NOT NULL REFERENCES matrix (id),
  item_id integer NOT NULL REFERENCES item_maintance (id) ON DELETE CASCADE,
  system_staff integer NOT NULL,
  system_date timestamp NOT NULL
);
CREATE UNIQUE INDEX ux_matrix_item_individual ON matrix_item_individual (matrix_id, item_id);

CREATE TABLE matrix_item_group (
  id {{identity}},
  matrix_id integer NOT NULL REFERENCES matrix (id),
  group_item_id integer NOT NULL REFERENCES group_item_maintance (id) ON DELETE CASCADE,
  item_id integer NOT NULL REFERENCES item_maintance (id) ON DELETE CASCADE,
  system_staff integer NOT NULL,
  system_date timestamp NOT NULL
);
CREATE UNIQUE INDEX ux_matrix_item_group ON matrix_item_group (matrix_id, group_item_id, item_id);

CREATE TABLE price_matrix (
  id {{identity}},
  matrix_id integer NOT NULL REFERENCES matrix (id)
);

-- ---------------------------------------------------------------- MRL matrices

CREATE TABLE matrix_mrl (
  id {{identity}},
  name varchar(255) NOT NULL,
  description varchar(500) NULL,
  currency_id integer NOT NULL REFERENCES currency (id),
  country varchar(100) NULL,
  status char(1) NOT NULL,
  half_mrl char(1) NULL,
  system_staff integer NOT NULL,
  system_date timestamp NOT NULL,
  update_staff integer NULL,
  update_date timestamp NULL
);
CREATE UNIQUE INDEX ux_matrix_mrl_name ON matrix_mrl (lower(name), currency_id);

CREATE TABLE matrix_mrl_item_individual (
  matrix_mrl_id integer NOT NULL REFERENCES matrix_mrl (id) ON DELETE CASCADE,
  item_id integer NOT NULL REFERENCES item_maintance (id) ON DELETE CASCADE,
  system_staff integer NOT NULL,
  system_date timestamp NOT NULL,
  PRIMARY KEY (matrix_mrl_id, item_id)
);

CREATE TABLE matrix_mrl_item_individual_values (
  id {{identity}},
  matrix_mrl_id integer NOT NULL REFERENCES matrix_mrl (id) ON DELETE CASCADE,
  item_id integer NOT NULL REFERENCES item_maintance (id) ON DELETE CASCADE,
  mrl numeric(20,10) NULL,
  hq_loq numeric(20,10) NULL,
  unit varchar(50) NULL,
  detected integer NULL,
  apply_detection char(1) NULL,
  apply_mrl char(1) NULL,
  half_mrl char(1) NULL,
  del_status char(1) NOT NULL DEFAULT 'N',
  system_staff integer NOT NULL,
  system_date timestamp NOT NULL,
  update_staff integer NULL,
  update_date timestamp NULL
);
CREATE UNIQUE INDEX ux_matrix_mrl_item_individual_values ON matrix_mrl_item_individual_values (matrix_mrl_id, item_id);

CREATE TABLE matrix_mrl_item_group (
  matrix_mrl_id integer NOT NULL REFERENCES matrix_mrl (id) ON DELETE CASCADE,
  group_item_id integer NOT NULL REFERENCES group_item_maintance (id) ON DELETE CASCADE,
  item_id integer NOT NULL REFERENCES item_maintance (id) ON DELETE CASCADE,
  system_staff integer NOT NULL,
  system_date timestamp NOT NULL,
  PRIMARY KEY (matrix_mrl_id, group_item_id, item_id)
);

CREATE TABLE matrix_mrl_item_group_values (
  id {{identity}},
  matrix_mrl_id integer NOT NULL REFERENCES matrix_mrl (id) ON DELETE CASCADE,
  group_item_id integer NOT NULL REFERENCES group_item_maintance (id) ON DELETE CASCADE,
  item_id integer NOT NULL REFERENCES item_maintance (id) ON DELETE CASCADE,
  mrl numeric(20,10) NULL,
  hq_loq numeric(20,10) NULL,
  unit varchar(50) NULL,
  detected integer NULL,
  apply_detection char(1) NULL,
  apply_mrl char(1) NULL,
  half_mrl char(1) NULL,
  del_status char(1) NOT NULL DEFAULT 'N',
  system_staff integer NOT NULL,
  system_date timestamp NOT NULL,
  update_staff integer NULL,
  update_date timestamp NULL
);
CREATE UNIQUE INDEX ux_matrix_mrl_item_group_values ON matrix_mrl_item_group_values (matrix_mrl_id, group_item_id, item_id);

-- ---------------------------------------------------------------- ISO marks and scope

CREATE TABLE iso_master (
  id {{identity}},
  iso_name varchar(200) NOT NULL,
  short_name varchar(4) NOT NULL,
  specify_mark varchar(3) NOT NULL,
  remarks varchar(1000) NULL,
  status varchar(10) NOT NULL,
  order_no integer NOT NULL DEFAULT 0,
  picture {{blob}} NULL
);
CREATE UNIQUE INDEX ux_iso_master_name ON iso_master (lower(iso_name));
CREATE UNIQUE INDEX ux_iso_master_short_name ON iso_master (short_name);
CREATE UNIQUE INDEX ux_iso_master_specify_mark ON iso_master (specify_mark);
CREATE UNIQUE INDEX ux_iso_master_order ON iso_master (order_no) WHERE status = 'Active' AND order_no > 0;

CREATE TABLE iso_item (
  id {{identity}},
  iso_master_id integer NOT NULL REFERENCES iso_master (id),
  item_maintance_id integer NOT NULL REFERENCES item_maintance (id) ON DELETE CASCADE
);
CREATE UNIQUE INDEX ux_iso_item ON iso_item (iso_master_id, item_maintance_id);
CREATE INDEX ix_iso_item_item ON iso_item (item_maintance_id);

CREATE TABLE iso_spoce (
  id {{identity}},
  scope varchar(10) NOT NULL,
  create_date timestamp NOT NULL,
  staff_id integer NOT NULL
);

-- ---------------------------------------------------------------- jobs and their lines

CREATE TABLE sample_regis (
  id {{identity}},
  system_staff integer NOT NULL,
  system_date timestamp NOT NULL,
  update_staff integer NULL,
  update_date timestamp NULL,
  regis_flag char(1) NOT NULL,
  batch_no varchar(8) NOT NULL,
  receive_date timestamp NOT NULL,
  receive_by integer NOT NULL REFERENCES staff (id),
  due_date timestamp NULL,
  customer_id integer NULL REFERENCES customer (id),
  customer_id_cer integer NULL REFERENCES customer (id),
  commodity_id integer NULL,
  description text NULL,
  vat numeric(5,2) NULL,
  discount numeric(12,6) NULL,
  currency_id integer NOT NULL REFERENCES currency (id),
  ex_rate numeric(12,4) NULL,
  term_of_payment text NULL,
  remarks text NULL,
  physical_check_by integer NULL REFERENCES staff (id),
  packaging_detail text NULL,
  inv_no text NULL,
  inv_date date NULL,
  flag_urgent char(1) NOT NULL,
  status varchar(2) NOT NULL,
  cus_invoice_address varchar(256) NULL,
  customer_address varchar(256) NULL,
  ma_sbs varchar(50) NULL,
  customer_cert varchar(100) NULL,
  reception_note text NULL,
  expire_date timestamp NULL,
  approve_assignment_by integer NULL,
  approve_assignment_date timestamp NULL,
  approved_by integer NULL,
  approved_date timestamp NULL,
  final_approve_by integer NULL,
  final_approve_date timestamp NULL,
  cancel_by integer NULL,
  cancel_date timestamp NULL
);
CREATE UNIQUE INDEX ux_sample_regis_batch ON sample_regis (regis_flag, batch_no);
CREATE INDEX ix_sample_regis_batch_no ON sample_regis (batch_no);
CREATE INDEX ix_sample_regis_status ON sample_regis (status);
CREATE INDEX ix_sample_regis_customer ON sample_regis (customer_id);
CREATE INDEX ix_sample_regis_receive_date ON sample_regis (receive_date);
CREATE INDEX ix_sample_regis_due_date ON sample_regis (due_date);
CREATE INDEX ix_sample_regis_inv_no ON sample_regis (inv_no);

CREATE TABLE sample_regis_group (
  id {{identity}},
  sample_regis_id integer NOT NULL REFERENCES sample_regis (id),
  sample_no varchar(8) NOT NULL DEFAULT '',
  sample_id integer NOT NULL REFERENCES sample (id),
  commodity_id integer NOT NULL REFERENCES commodity (id),
  sample_description varchar(255) NULL,
  customer_reference varchar(1400) NULL,
  lab_iden varchar(30) NULL,
  first_chemist integer NULL REFERENCES staff (id),
  note text NULL,
  report_no text NULL,
  expire_date timestamp NULL,
  sample_status varchar(2) NULL,
  item_maintance_id integer NULL REFERENCES item_maintance (id),
  group_item_maintance_id integer NULL REFERENCES group_item_maintance (id),
  order_no integer NOT NULL DEFAULT 0,
  PirceGroupType char(1) NULL,
  amount numeric(12,2) NULL,
  method_detail text NULL,
  method_id integer NULL REFERENCES method (id),
  method_code varchar(50) NULL,
  instrument_id integer NULL REFERENCES instrument (id),
  analysts_staff integer NULL REFERENCES staff (id),
  last_update_chemist_by integer NULL,
  last_update_chemist_date timestamp NULL,
  scope varchar(10) NULL,
  status varchar(2) NOT NULL,
  result text NULL,
  unit varchar(50) NULL,
  result_date timestamp NULL,
  commence_date timestamp NULL,
  process_date timestamp NULL,
  mdl numeric(20,10) NULL,
  loq numeric(20,10) NULL,
  u_value numeric(20,10) NULL,
  mdl_default numeric(20,10) NULL,
  loq_default numeric(20,10) NULL,
  u_value_default numeric(20,10) NULL,
  mrl text NULL,
  remarks text NULL,
  caution char(1) NULL,
  detected integer NULL,
  from_edit_result char(1) NULL,
  matrix_mrl_id integer NULL,
  mrl_value numeric(20,10) NULL,
  hq_loq_value numeric(20,10) NULL,
  unit_value varchar(50) NULL,
  detected_value integer NULL,
  apply_detection char(1) NULL,
  apply_mrl char(1) NULL,
  half_mrl char(1) NULL,
  approve_assignment_by integer NULL,
  approve_assignment_date timestamp NULL,
  approve_result_by integer NULL,
  approve_result_date timestamp NULL,
  section_manager_approve_by integer NULL,
  section_manager_approve_date timestamp NULL,
  lab_manager_approve_by integer NULL,
  lab_manager_approve_date timestamp NULL,
  japan_manager_approve_by integer NULL,
  japan_manager_approve_date timestamp NULL,
  rework_result_by integer NULL,
  rework_result_date timestamp NULL,
  last_approve_by integer NULL,
  last_approve_date timestamp NULL,
  system_staff integer NOT NULL,
  system_date timestamp NOT NULL,
  update_staff integer NULL,
  update_date timestamp NULL
);
CREATE INDEX ix_sample_regis_group_job ON sample_regis_group (sample_regis_id);
CREATE INDEX ix_sample_regis_group_sample_no ON sample_regis_group (sample_no);
CREATE INDEX ix_sample_regis_group_status ON sample_regis_group (status);
CREATE INDEX ix_sample_regis_group_sample_status ON sample_regis_group (sample_status);
CREATE INDEX ix_sample_regis_group_item ON sample_regis_group (item_maintance_id);
CREATE INDEX ix_sample_regis_group_group_item ON sample_regis_group (group_item_maintance_id);
CREATE INDEX ix_sample_regis_group_method ON sample_regis_group (method_id);
CREATE INDEX ix_sample_regis_group_analyst ON sample_regis_group (analysts_staff, status);
CREATE INDEX ix_sample_regis_group_commodity ON sample_regis_group (commodity_id);
CREATE INDEX ix_sample_regis_group_last_approve ON sample_regis_group (last_approve_date);
CREATE INDEX ix_sample_regis_group_sample_type ON sample_regis_group (sample_id);
CREATE INDEX ix_sample_regis_group_instrument ON sample_regis_group (instrument_id);

CREATE TABLE sample_regis_detail (
  id {{identity}},
  sample_regis_group_id integer NOT NULL REFERENCES sample_regis_group (id),
  item_maintance_id integer NOT NULL REFERENCES item_maintance (id),
  order_no integer NOT NULL,
  amount numeric(12,2) NULL,
  method_detail text NULL,
  method_id integer NULL REFERENCES method (id),
  method_code varchar(50) NULL,
  instrument_id integer NULL REFERENCES instrument (id),
  analysts_staff integer NULL REFERENCES staff (id),
  last_update_chemist_by integer NULL,
  last_update_chemist_date timestamp NULL,
  scope varchar(10) NULL,
  status varchar(2) NOT NULL,
  result text NULL,
  unit varchar(50) NULL,
  result_date timestamp NULL,
  commence_date timestamp NULL,
  process_date timestamp NULL,
  mdl numeric(20,10) NULL,
  loq numeric(20,10) NULL,
  u_value numeric(20,10) NULL,
  mdl_default numeric(20,10) NULL,
  loq_default numeric(20,10) NULL,
  u_value_default numeric(20,10) NULL,
  mrl text NULL,
  remarks text NULL,
  caution char(1) NULL,
  detected integer NULL,
  from_edit_result char(1) NULL,
  matrix_mrl_id integer NULL,
  mrl_value numeric(20,10) NULL,
  hq_loq_value numeric(20,10) NULL,
  unit_value varchar(50) NULL,
  detected_value integer NULL,
  apply_detection char(1) NULL,
  apply_mrl char(1) NULL,
  half_mrl char(1) NULL,
  approve_assignment_by integer NULL,
  approve_assignment_date timestamp NULL,
  approve_result_by integer NULL,
  approve_result_date timestamp NULL,
  section_manager_approve_by integer NULL,
  section_manager_approve_date timestamp NULL,
  lab_manager_approve_by integer NULL,
  lab_manager_approve_date timestamp NULL,
  japan_manager_approve_by integer NULL,
  japan_manager_approve_date timestamp NULL,
  rework_result_by integer NULL,
  rework_result_date timestamp NULL,
  system_staff integer NOT NULL,
  system_date timestamp NOT NULL,
  update_staff integer NULL,
  update_date timestamp NULL
);
CREATE INDEX ix_sample_regis_detail_group ON sample_regis_detail (sample_regis_group_id);
CREATE INDEX ix_sample_regis_detail_status ON sample_regis_detail (status);
CREATE INDEX ix_sample_regis_detail_item ON sample_regis_detail (item_maintance_id);
CREATE INDEX ix_sample_regis_detail_method ON sample_regis_detail (method_id);
CREATE INDEX ix_sample_regis_detail_analyst ON sample_regis_detail (analysts_staff, status);
CREATE INDEX ix_sample_regis_detail_instrument ON sample_regis_detail (instrument_id);

-- A mark is linked to a line at most once; exactly one of the two line columns is set.
CREATE TABLE iso_sample (
  id {{identity}},
  iso_master_id integer NOT NULL REFERENCES iso_master (id),
  sample_regis_group_id integer NULL REFERENCES sample_regis_group (id) ON DELETE CASCADE,
  sample_regis_detail_id integer NULL REFERENCES sample_regis_detail (id) ON DELETE CASCADE
);
CREATE UNIQUE INDEX ux_iso_sample_group ON iso_sample (sample_regis_group_id, iso_master_id);
CREATE UNIQUE INDEX ux_iso_sample_detail ON iso_sample (sample_regis_detail_id, iso_master_id);

CREATE TABLE splitsample (
  id {{identity}},
  sample_no varchar(8) NOT NULL,
  report_no varchar(16) NOT NULL,
  revise text NULL,
  sample_regis_group_id integer NOT NULL REFERENCES sample_regis_group (id) ON DELETE CASCADE,
  sample_regis_detail_id integer NULL REFERENCES sample_regis_detail (id) ON DELETE CASCADE,
  table_flag char(1) NOT NULL
);
CREATE UNIQUE INDEX ux_splitsample_item_line ON splitsample (sample_regis_group_id) WHERE sample_regis_detail_id IS NULL;
CREATE UNIQUE INDEX ux_splitsample_detail_line ON splitsample (sample_regis_detail_id) WHERE sample_regis_detail_id IS NOT NULL;
CREATE INDEX ix_splitsample_group_line ON splitsample (sample_regis_group_id);
CREATE INDEX ix_splitsample_sample_no ON splitsample (sample_no);
CREATE INDEX ix_splitsample_report_no ON splitsample (report_no);

CREATE TABLE sample_print_cer (
  id {{identity}},
  sample_regis_id integer NOT NULL REFERENCES sample_regis (id),
  sample_no varchar(8) NOT NULL,
  print_type integer NOT NULL,
  print_date timestamp NOT NULL,
  print_by integer NOT NULL
);
CREATE INDEX ix_sample_print_cer_sample ON sample_print_cer (sample_no, sample_regis_id);

CREATE TABLE date_entry (
  id {{identity}},
  sample_no varchar(8) NOT NULL,
  approve_assignment_date timestamp NULL,
  result_date timestamp NULL,
  approve_result_date timestamp NULL,
  approve_date timestamp NULL,
  print_date timestamp NULL,
  raw_date date NULL,
  raw_staff integer NULL,
  raw_system_date timestamp NULL,
  sendCer_date date NULL,
  sendCer_staff integer NULL,
  sendCer_system_date timestamp NULL,
  receiveOri_date date NULL,
  receiveOri_staff integer NULL,
  receiveOri_system_date timestamp NULL,
  sendMail_date date NULL,
  sendMail_staff integer NULL,
  sendMail_system_date timestamp NULL,
  remark varchar(255) NULL,
  remark_staff integer NULL,
  remark_system_date timestamp NULL
);
CREATE UNIQUE INDEX ux_date_entry_sample_no ON date_entry (sample_no);

-- ---------------------------------------------------------------- change requests on approved lines

CREATE TABLE t_method (
  id {{identity}},
  item_id integer NOT NULL,
  test_item_id integer NOT NULL REFERENCES item_maintance (id),
  order_no integer NOT NULL,
  new_method integer NOT NULL REFERENCES method (id),
  old_method integer NULL REFERENCES method (id),
  remark_staff varchar(300) NOT NULL,
  old_status varchar(2) NOT NULL,
  lm_status varchar(2) NOT NULL,
  new_status varchar(2) NULL,
  lm_approved_by integer NULL,
  lm_approved_date timestamp NULL,
  agm_approved_by integer NULL,
  agm_approved_date timestamp NULL,
  remark_agm text NULL,
  system_staff integer NOT NULL,
  system_date timestamp NOT NULL,
  update_staff integer NULL,
  update_date timestamp NULL
);
CREATE INDEX ix_t_method_item ON t_method (item_id, lm_status);
CREATE INDEX ix_t_method_status ON t_method (lm_status, new_status);

CREATE TABLE t_rull (
  id {{identity}},
  item_id integer NOT NULL,
  test_item_id integer NOT NULL REFERENCES item_maintance (id),
  order_no integer NOT NULL,
  new_result text NULL,
  new_unit varchar(50) NULL,
  new_lod numeric(20,10) NULL,
  new_loq numeric(20,10) NULL,
  new_commence_date timestamp NULL,
  old_result text NULL,
  old_unit varchar(50) NULL,
  old_lod numeric(20,10) NULL,
  old_loq numeric(20,10) NULL,
  old_commence_date timestamp NULL,
  remark_staff varchar(300) NOT NULL,
  old_status varchar(2) NOT NULL,
  new_status varchar(2) NOT NULL,
  agm_approved_by integer NULL,
  agm_approved_date timestamp NULL,
  remark_agm text NULL,
  system_staff integer NOT NULL,
  system_date timestamp NOT NULL,
  update_staff integer NULL,
  update_date timestamp NULL
);
CREATE INDEX ix_t_rull_item ON t_rull (item_id, new_status);
CREATE INDEX ix_t_rull_status ON t_rull (new_status);

-- ---------------------------------------------------------------- quotations and price lists

CREATE TABLE price_template (
  id {{identity}},
  code varchar(10) NOT NULL,
  note varchar(255) NULL,
  default_flag char(1) NOT NULL,
  status char(1) NOT NULL,
  system_staff integer NOT NULL,
  system_date timestamp NOT NULL,
  update_staff integer NULL,
  update_date timestamp NULL
);
CREATE UNIQUE INDEX ux_price_template_code ON price_template (code);

CREATE TABLE price_group (
  id {{identity}},
  template_id integer NOT NULL REFERENCES price_template (id) ON DELETE CASCADE,
  item_id integer NULL REFERENCES item_maintance (id) ON DELETE CASCADE,
  group_item_id integer NULL REFERENCES group_item_maintance (id) ON DELETE CASCADE,
  note text NOT NULL DEFAULT '',
  system_staff integer NOT NULL,
  system_date timestamp NOT NULL
);
CREATE INDEX ix_price_group_template ON price_group (template_id);

CREATE TABLE price_detail (
  id {{identity}},
  template_id integer NOT NULL REFERENCES price_template (id) ON DELETE CASCADE,
  price_group_id integer NOT NULL REFERENCES price_group (id) ON DELETE CASCADE,
  group_item_id integer NOT NULL REFERENCES group_item_maintance (id) ON DELETE CASCADE,
  item_id integer NOT NULL REFERENCES item_maintance (id) ON DELETE CASCADE,
  note text NOT NULL DEFAULT '',
  system_staff integer NOT NULL,
  system_date timestamp NOT NULL
);
CREATE INDEX ix_price_detail_template ON price_detail (template_id);
CREATE INDEX ix_price_detail_group ON price_detail (price_group_id);

CREATE TABLE quotation (
  id {{identity}},
  qt_no varchar(8) NOT NULL,
  qt_date date NOT NULL,
  customer_id integer NULL REFERENCES customer (id),
  name text NULL,
  address text NULL,
  attn text NULL,
  tel text NULL,
  fax text NULL,
  mobile text NULL,
  sample_detail text NULL,
  sample_qty text NULL,
  sample_pax integer NULL,
  period_analysis text NULL,
  validity text NULL,
  remarks text NULL,
  qt_staff_id integer NULL,
  lab_staff integer NULL,
  status char(1) NULL,
  discount numeric(12,6) NULL,
  vat numeric(5,2) NULL,
  print_mdl char(1) NULL,
  system_staff integer NOT NULL,
  system_date timestamp NOT NULL,
  update_staff integer NULL,
  update_date timestamp NULL
);
CREATE UNIQUE INDEX ux_quotation_qt_no ON quotation (qt_no);

CREATE TABLE quotation_detail (
  id {{identity}},
  quotation_id integer NOT NULL REFERENCES quotation (id) ON DELETE CASCADE,
  group_item_maintance_id integer NULL REFERENCES group_item_maintance (id),
  item_maintance_id integer NOT NULL REFERENCES item_maintance (id),
  method_detail text NULL,
  amount numeric(12,2) NULL,
  pircegrouptype char(1) NULL
);
CREATE INDEX ix_quotation_detail_quotation ON quotation_detail (quotation_id);
CREATE INDEX ix_quotation_detail_item ON quotation_detail (item_maintance_id);
CREATE INDEX ix_quotation_detail_group ON quotation_detail (group_item_maintance_id);

-- ---------------------------------------------------------------- filed result documents

CREATE TABLE sdms (
  id {{identity}},
  sample_no text NULL,
  method_id integer NULL REFERENCES method (id),
  type_id integer NULL REFERENCES SDMS_Type (id),
  file_name text NOT NULL,
  detected char(1) NULL,
  status char(1) NOT NULL,
  system_staff integer NULL,
  system_date timestamp NULL,
  delete_staff integer NULL,
  delete_date timestamp NULL
);
CREATE INDEX ix_sdms_status ON sdms (status, system_date);
CREATE INDEX ix_sdms_method ON sdms (method_id);

CREATE TABLE sdms_sample (
  id {{identity}},
  sdms_id integer NOT NULL REFERENCES sdms (id) ON DELETE CASCADE,
  sample_no varchar(8) NOT NULL,
  method_id integer NULL,
  status char(1) NOT NULL
);
CREATE INDEX ix_sdms_sample_sdms ON sdms_sample (sdms_id);
CREATE INDEX ix_sdms_sample_sample ON sdms_sample (sample_no, method_id);

-- ---------------------------------------------------------------- numbers reserved ahead

CREATE TABLE booking (
  id {{identity}},
  system_date timestamp NOT NULL,
  staff_id integer NOT NULL,
  batch_no varchar(8) NULL,
  sample_no varchar(8) NULL,
  type char(1) NOT NULL,
  status char(1) NOT NULL,
  group_no integer NULL
);
CREATE UNIQUE INDEX ux_booking_sample_no ON booking (sample_no) WHERE sample_no IS NOT NULL;
CREATE UNIQUE INDEX ux_booking_batch_no ON booking (type, batch_no) WHERE sample_no IS NULL AND batch_no IS NOT NULL;
CREATE INDEX ix_booking_list ON booking (type, status, system_date);
CREATE INDEX ix_booking_batch ON booking (batch_no);
CREATE INDEX ix_booking_staff ON booking (staff_id, status);
