-- Lookup paths of the catalogue's delete guards: the item groups that name a method or a category
-- (as their category or as their price-list category), and the method change requests that name a
-- method.
CREATE INDEX ix_group_item_maintance_method ON group_item_maintance (method_id);
CREATE INDEX ix_group_item_maintance_type ON group_item_maintance (item_type_id);
CREATE INDEX ix_group_item_maintance_category ON group_item_maintance (group_category_id);
CREATE INDEX ix_t_method_new_method ON t_method (new_method);
CREATE INDEX ix_t_method_old_method ON t_method (old_method);
