-- Lookup paths of the delete guards of analysis items and item groups: the matrices, MRL matrices,
-- price lists and method and rule change requests that name an item or a group.
CREATE INDEX ix_matrix_item_individual_item ON matrix_item_individual (item_id);
CREATE INDEX ix_matrix_item_group_item ON matrix_item_group (item_id);
CREATE INDEX ix_matrix_item_group_group ON matrix_item_group (group_item_id);
CREATE INDEX ix_matrix_mrl_item_individual_item ON matrix_mrl_item_individual (item_id);
CREATE INDEX ix_matrix_mrl_item_individual_values_item ON matrix_mrl_item_individual_values (item_id);
CREATE INDEX ix_matrix_mrl_item_group_item ON matrix_mrl_item_group (item_id);
CREATE INDEX ix_matrix_mrl_item_group_group ON matrix_mrl_item_group (group_item_id);
CREATE INDEX ix_matrix_mrl_item_group_values_item ON matrix_mrl_item_group_values (item_id);
CREATE INDEX ix_matrix_mrl_item_group_values_group ON matrix_mrl_item_group_values (group_item_id);
CREATE INDEX ix_price_group_item ON price_group (item_id);
CREATE INDEX ix_price_group_group ON price_group (group_item_id);
CREATE INDEX ix_price_detail_item ON price_detail (item_id);
CREATE INDEX ix_price_detail_group_item ON price_detail (group_item_id);
CREATE INDEX ix_t_rull_test_item ON t_rull (test_item_id);
CREATE INDEX ix_t_method_test_item ON t_method (test_item_id);
