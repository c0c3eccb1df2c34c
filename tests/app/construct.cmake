# construction tests
