-- The laboratory's standard quotation notes.
UPDATE quotation_note SET note = 'Terms of payment: 30 days from the date of the invoice, by bank transfer to Pelmora Testing Laboratory Co., Ltd. Prices are in Thai baht, VAT as shown above.
Samples: at least the quantity stated above for each sample, sealed, labelled and delivered at the customer''s cost. Perishable samples are delivered chilled.
The period of analysis starts on the day the samples and this quotation, signed, reach the laboratory. Samples are kept for 30 days after the report and then disposed of.'
WHERE id = 1;
