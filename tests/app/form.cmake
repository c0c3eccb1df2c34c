# form and end-to-end tests
