# resend tests
